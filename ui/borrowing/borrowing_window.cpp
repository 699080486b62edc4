#include "ui/borrowing/borrowing_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/number_format.h"
#include "ui/shared/entry_line_edit.h"
#include "ui/shared/fonts.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const kRules =
    "返済負担率を空欄にすると、住宅金融支援機構の基準により年収400万円未満は30%、"
    "400万円以上は35%とします。毎月返済額の上限は「税込年収×返済負担率÷12」の円未満を切り捨て、"
    "他の借入の毎月返済額を差し引いた額です。借入可能額は、この上限を毎月返済額とする元利均等返済の"
    "借入額で、円未満を切り捨てています。10万円単位の額は10万円未満を切り捨てた額です。";

QString noRoomText(NoRoom why) {
    switch (why) {
        case NoRoom::OtherLoans:
            return qs("他の借入の毎月返済額が返済負担率の枠を使い切っているため、借入できません。");
        case NoRoom::NoShare:
            return qs("返済負担率の枠が1円に満たないため、借入できません。");
        case NoRoom::None:
            break;
    }
    return {};
}

// The width of a box that holds this many characters of its font, with its frame.
int boxWidth(const QFont& font, int characters) {
    return QFontMetrics(font).horizontalAdvance(QString(characters, u'0')) + 12;
}

}  // namespace

BorrowingWindow::BorrowingWindow(Alert alert, LoanTaker takeLoan, const QString& screeningRate,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), alert_(std::move(alert)), takeLoan_(std::move(takeLoan)) {
    setObjectName(QStringLiteral("BorrowingWindow"));
    setWindowTitle(qs("借入可能額"));
    setFont(uiFont(FontSize::Caption));

    auto* column = new QVBoxLayout(this);
    auto* entries = new QGridLayout;
    column->addLayout(entries);
    income_ = addEntry(entries, 0, "txtIncome", "税込年収", "円", EntryKind::Amount);
    ratio_ = addEntry(entries, 1, "txtRatio", "返済負担率", "%", EntryKind::Rate);
    ratio_->setPlaceholderText(qs("自動"));
    rate_ = addEntry(entries, 2, "txtScreeningRate", "審査金利", "%", EntryKind::Rate);
    rate_->setText(screeningRate);
    years_ = addEntry(entries, 3, "txtBorrowingYears", "期間", "年", EntryKind::Years);
    years_->setText(QString::number(kDefaultBorrowingYears));
    otherMonthly_ =
        addEntry(entries, 4, "txtOtherMonthly", "他の借入の毎月返済額", "円", EntryKind::Amount);

    auto* calculateButton = new QPushButton(qs("計算"), this);
    calculateButton->setObjectName(QStringLiteral("cmdBorrowingCalculate"));
    calculateButton->setDefault(true);
    connect(calculateButton, &QPushButton::clicked, this, &BorrowingWindow::calculate);
    column->addWidget(calculateButton, 0, Qt::AlignRight);

    auto* results = new QGridLayout;
    column->addLayout(results);
    ratioShown_ = addResult(results, 0, "lblRatio", "適用した返済負担率", "%");
    monthlyLimit_ = addResult(results, 1, "lblMonthlyLimit", "毎月返済額の上限", "円");
    amount_ = addResult(results, 2, "lblBorrowable", "借入可能額", "円");
    quotedAmount_ = addResult(results, 3, "lblBorrowableQuoted", "借入可能額（10万円単位）", "");
    quotedMonthly_ = addResult(results, 4, "lblQuotedMonthly", "その毎月返済額", "円");

    noRoom_ = new QLabel(this);
    noRoom_->setObjectName(QStringLiteral("lblNoRoom"));
    noRoom_->setWordWrap(true);
    noRoom_->hide();
    column->addWidget(noRoom_);

    useAmount_ = new QPushButton(qs("この金額で返済額を計算"), this);
    useAmount_->setObjectName(QStringLiteral("cmdUseBorrowable"));
    useAmount_->setToolTip(qs("10万円単位の借入可能額と期間を「借入額→返済額」に入れます"));
    useAmount_->setEnabled(false);
    connect(useAmount_, &QPushButton::clicked, this, &BorrowingWindow::takeLoan);
    column->addWidget(useAmount_, 0, Qt::AlignRight);

    auto* rules = new QLabel(qs(kRules), this);
    rules->setObjectName(QStringLiteral("lblBorrowingRules"));
    rules->setWordWrap(true);
    rules->setFont(uiFont(FontSize::Default));
    column->addWidget(rules);

    income_->setFocus();
}

QLineEdit* BorrowingWindow::addEntry(QGridLayout* grid, int row, const char* name,
                                     const char* caption, const char* unit, EntryKind kind) {
    auto* box = new EntryLineEdit(kind, alert_, this);
    box->setObjectName(QLatin1String(name));
    box->setFont(uiFont(FontSize::Field));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(boxWidth(box->font(), rulesOf(kind).maxLength));
    auto* label = new QLabel(qs(caption), this);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    label->setBuddy(box);
    auto* unitLabel = new QLabel(qs(unit), this);
    unitLabel->setObjectName(QLatin1String(name) + QStringLiteral("Unit"));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
    grid->addWidget(unitLabel, row, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QLabel* BorrowingWindow::addResult(QGridLayout* grid, int row, const char* name,
                                   const char* caption, const char* unit) {
    auto* result = new QLabel(this);
    result->setObjectName(QLatin1String(name));
    result->setTextFormat(Qt::PlainText);
    result->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result->setFont(uiFont(FontSize::Field));
    result->setMinimumWidth(boxWidth(result->font(), 13));
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->setAccessibleName(qs(caption));
    auto* label = new QLabel(qs(caption), this);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    label->setBuddy(result);
    auto* unitLabel = new QLabel(qs(unit), this);
    unitLabel->setObjectName(QLatin1String(name) + QStringLiteral("Unit"));
    grid->addWidget(label, row, 0);
    grid->addWidget(result, row, 1);
    grid->addWidget(unitLabel, row, 2);
    grid->setColumnStretch(3, 1);
    return result;
}

void BorrowingWindow::calculate() {
    const BorrowingEntries entries{income_->text().toStdString(), ratio_->text().toStdString(),
                                   rate_->text().toStdString(), years_->text().toStdString(),
                                   otherMonthly_->text().toStdString()};
    const BorrowingAnswer answer = borrowable(entries);
    if (!answer.result) {
        alert_();
        return;
    }
    shown_ = answer.result;
    const BorrowableTexts texts = shownTexts(*shown_);
    showResult(ratioShown_, texts.ratio);
    showResult(monthlyLimit_, texts.monthlyLimit);
    showResult(amount_, texts.amount);
    showResult(quotedAmount_, texts.quotedManYen + "万円");
    showResult(quotedMonthly_, texts.quotedMonthly);
    noRoom_->setText(noRoomText(shown_->noRoom));
    noRoom_->setVisible(shown_->noRoom != NoRoom::None);
    useAmount_->setEnabled(shown_->quotedAmount > Money());
}

void BorrowingWindow::showResult(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
    // Screen readers hear the figure with its caption and unit.
    const auto* caption = findChild<QLabel*>(label->objectName() + QStringLiteral("Caption"));
    const auto* unit = findChild<QLabel*>(label->objectName() + QStringLiteral("Unit"));
    label->setAccessibleName(caption->text() + u' ' + label->text() + unit->text());
}

void BorrowingWindow::takeLoan() {
    if (!shown_ || shown_->quotedAmount <= Money()) return alert_();
    takeLoan_(QString::fromStdString(formatNumber(shown_->quotedAmount, NumberPattern::Amount)),
              QString::number(shown_->years));
}

}  // namespace polvenka::ui
