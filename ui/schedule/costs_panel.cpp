#include "ui/schedule/costs_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "core/number_format.h"
#include "core/rate.h"
#include "tax_credit/credit_table.h"
#include "ui/shared/entry_line_edit.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QLineEdit* entryBox(EntryKind kind, const Alert& alert, const char* name,
                    const char* accessibleName, int characters) {
    auto* box = new EntryLineEdit(kind, alert, nullptr);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(qs(accessibleName));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters +
                         box->fontMetrics().height());
    return box;
}

QComboBox* choiceBox(const char* name, const char* accessibleName,
                     std::initializer_list<const char*> choices) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(qs(accessibleName));
    for (const char* choice : choices) box->addItem(qs(choice));
    return box;
}

// An amount box's text: grouped by three, empty for 0.
QString amountText(Money m) {
    return QString::fromStdString(formatNumber(m, NumberPattern::Amount));
}
Money amountOf(const QLineEdit* box) {
    return parseMoney(box->text().toStdString()).value_or(Money());
}
std::optional<Money> optionalAmountOf(const QLineEdit* box, bool zeroGiven) {
    if (box->text().isEmpty()) return zeroGiven ? std::optional<Money>(Money()) : std::nullopt;
    return amountOf(box);
}
QString rateText(Rate rate) { return QString::fromStdString(formatPercent(rate)); }
Rate rateOf(const QLineEdit* box) {
    const RateReading r = parseRate(box->text().toStdString());
    return r ? *r : Rate();
}
// Why a rate box's text is no rate; empty when it is one, or empty.
QString rateProblem(const QLineEdit* box) {
    if (box->text().isEmpty()) return {};
    const std::string text = box->text().toStdString();
    const RateReading r = parseRate(text);
    if (r) return {};
    return QString::fromStdString(
        rateProblemJapanese(box->accessibleName().toStdString(), r.problem, text));
}

// A caption, its control and what follows it, on one line of a grid cell.
QHBoxLayout* line(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return row;
}

QLabel* caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(qs(text));
    label->setBuddy(buddy);
    return label;
}

QLabel* unit(const char* text) { return new QLabel(qs(text)); }

}  // namespace

CostsPanel::CostsPanel(Alert alert, QWidget* parent)
    : QWidget(parent),
      fee_(choiceBox("fee", "事務手数料の種類", {"なし", "定率", "定額"})),
      feePercent_(entryBox(EntryKind::Rate, alert, "feePercent", "事務手数料の率", 6)),
      feeAmount_(entryBox(EntryKind::Amount, alert, "feeAmount", "事務手数料の額", 11)),
      guarantee_(choiceBox("guarantee", "保証料の種類", {"なし", "一括", "金利上乗せ"})),
      guaranteeAmount_(
          entryBox(EntryKind::Amount, alert, "guaranteeAmount", "保証料の額（一括）", 11)),
      guaranteeRate_(entryBox(EntryKind::Rate, alert, "guaranteeRate", "保証料の金利上乗せ", 6)),
      insuranceRate_(
          entryBox(EntryKind::Rate, alert, "insuranceRate", "団信の特約の金利上乗せ", 6)),
      insuranceFrom_(
          entryBox(EntryKind::Instalment, alert, "insuranceFrom", "団信の特約の開始回", 4)),
      insuranceTo_(entryBox(EntryKind::Instalment, alert, "insuranceTo",
                            "団信の特約の終了回（空欄は最終回）", 4)),
      stampTax_(
          choiceBox("stampTax", "印紙税", {"なし（電子契約）", "自動（契約金額の区分による）"})),
      registration_(
          choiceBox("registrationTax", "登録免許税", {"なし", "購入（0.1%）", "借り換え（0.4%）"})),
      scrivener_(entryBox(EntryKind::Amount, alert, "scrivener", "司法書士報酬", 11)),
      other_(entryBox(EntryKind::Amount, alert, "otherCosts", "その他の諸費用", 11)),
      payment_(choiceBox("costPayment", "諸費用の支払い", {"現金で支払う", "借入に含める"})) {
    feePercent_->setToolTip(qs("借入額に対する率（税込、%）。例: 2.2"));
    guaranteeRate_->setToolTip(qs("全期間の金利に加える率（%）。例: 0.2"));
    insuranceRate_->setToolTip(qs("金利に加える率（%）。例: がん保障の0.1"));
    insuranceFrom_->setToolTip(qs("上乗せを始める毎月返済の回（空欄は1回目）"));
    insuranceTo_->setToolTip(qs("上乗せを終える毎月返済の回（空欄は最終回）"));
    stampTax_->setToolTip(qs("金銭消費貸借契約書の印紙税。電子契約では不要です。"));
    registration_->setToolTip(
        qs("抵当権設定登記の登録免許税: 借入額（1,000円未満切り捨て）×0.1%（住宅用家屋証明の"
           "ある購入）または0.4%、100円未満切り捨て。"));
    payment_->setToolTip(qs("借入に含めると、借入額に諸費用を加えた額を返済します。"));
    insuranceFrom_->setText(QStringLiteral("1"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(caption("事務手数料", fee_), 0, 0);
    grid->addLayout(line({fee_, feePercent_, unit("%"), feeAmount_, unit("円")}), 0, 1);
    grid->addWidget(caption("保証料", guarantee_), 0, 2);
    grid->addLayout(
        line({guarantee_, guaranteeAmount_, unit("円"), guaranteeRate_, unit("%上乗せ")}), 0, 3);
    grid->addWidget(caption("団信の特約", insuranceRate_), 1, 0);
    grid->addLayout(line({insuranceRate_, unit("%上乗せ"), insuranceFrom_, unit("回から"),
                          insuranceTo_, unit("回まで")}),
                    1, 1);
    grid->addWidget(caption("印紙税", stampTax_), 1, 2);
    grid->addLayout(line({stampTax_}), 1, 3);
    grid->addWidget(caption("登録免許税", registration_), 2, 0);
    grid->addLayout(line({registration_}), 2, 1);
    grid->addWidget(caption("司法書士報酬", scrivener_), 2, 2);
    grid->addLayout(line({scrivener_, unit("円"), caption("その他", other_), other_, unit("円")}),
                    2, 3);
    grid->addWidget(caption("支払い", payment_), 3, 0);
    grid->addLayout(line({payment_}), 3, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(4, 1);

    const auto enable = [this] {
        feePercent_->setEnabled(fee_->currentIndex() == 1);
        feeAmount_->setEnabled(fee_->currentIndex() == 2);
        guaranteeAmount_->setEnabled(guarantee_->currentIndex() == 1);
        guaranteeRate_->setEnabled(guarantee_->currentIndex() == 2);
    };
    enable();
    for (QComboBox* box : {fee_, guarantee_}) {
        connect(box, &QComboBox::currentIndexChanged, this, enable);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    }
    for (QComboBox* box : {stampTax_, registration_, payment_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    for (QLineEdit* box : {feePercent_, feeAmount_, guaranteeAmount_, guaranteeRate_,
                           insuranceRate_, insuranceFrom_, insuranceTo_, scrivener_, other_})
        connect(box, &QLineEdit::textChanged, this, [this] { emit changed(); });
}

costs::Costs CostsPanel::costs() const {
    costs::Costs c;
    c.fee = static_cast<costs::Fee>(fee_->currentIndex());
    if (c.fee == costs::Fee::Percent) c.feePercent = rateOf(feePercent_);
    if (c.fee == costs::Fee::Fixed) c.feeAmount = amountOf(feeAmount_);
    c.guarantee = static_cast<costs::Guarantee>(guarantee_->currentIndex());
    if (c.guarantee == costs::Guarantee::Upfront) c.guaranteeAmount = amountOf(guaranteeAmount_);
    if (c.guarantee == costs::Guarantee::RateAddOn) c.guaranteeRate = rateOf(guaranteeRate_);
    // The add-on is there while its rate box holds anything, 0 included.
    if (!insuranceRate_->text().isEmpty()) {
        costs::InsuranceAddOn add;
        add.rate = rateOf(insuranceRate_);
        add.from = parseWholeNumber(insuranceFrom_->text().toStdString()).value_or(1);
        add.to = parseWholeNumber(insuranceTo_->text().toStdString()).value_or(0);
        c.insurance = add;
    }
    c.stampTax = stampTax_->currentIndex() == 1 ? costs::StampTax::Auto : costs::StampTax::None;
    c.registration = static_cast<costs::Registration>(registration_->currentIndex());
    c.scrivener = amountOf(scrivener_);
    c.other = amountOf(other_);
    c.dischargedProperties = dischargedProperties_;
    c.repaymentFee = repaymentFee_;
    c.borrowed = payment_->currentIndex() == 1;
    return c;
}

void CostsPanel::setCosts(const costs::Costs& c) {
    {
        const QSignalBlocker quiet(this);
        fee_->setCurrentIndex(static_cast<int>(c.fee));
        feePercent_->setText(c.fee == costs::Fee::Percent ? rateText(c.feePercent) : QString());
        feeAmount_->setText(amountText(c.feeAmount));
        guarantee_->setCurrentIndex(static_cast<int>(c.guarantee));
        guaranteeAmount_->setText(amountText(c.guaranteeAmount));
        guaranteeRate_->setText(
            c.guarantee == costs::Guarantee::RateAddOn ? rateText(c.guaranteeRate) : QString());
        insuranceRate_->setText(c.insurance ? rateText(c.insurance->rate) : QString());
        insuranceFrom_->setText(QString::number(c.insurance ? c.insurance->from : 1));
        insuranceTo_->setText(c.insurance && c.insurance->to != 0 ? QString::number(c.insurance->to)
                                                                  : QString());
        stampTax_->setCurrentIndex(c.stampTax == costs::StampTax::Auto ? 1 : 0);
        registration_->setCurrentIndex(static_cast<int>(c.registration));
        scrivener_->setText(amountText(c.scrivener));
        other_->setText(amountText(c.other));
        payment_->setCurrentIndex(c.borrowed ? 1 : 0);
        dischargedProperties_ = c.dischargedProperties;
        repaymentFee_ = c.repaymentFee;
    }
    emit changed();
}

QString CostsPanel::problem() const {
    const QLineEdit* rates[] = {fee_->currentIndex() == 1 ? feePercent_ : nullptr,
                                guarantee_->currentIndex() == 2 ? guaranteeRate_ : nullptr,
                                insuranceRate_};
    for (const QLineEdit* box : rates)
        if (box)
            if (const QString why = rateProblem(box); !why.isEmpty()) return why;
    return {};
}

CreditPanel::CreditPanel(Alert alert, QWidget* parent)
    : QWidget(parent),
      box_(new QGroupBox(qs("住宅ローン控除を計算する"))),
      moveInYear_(new QSpinBox),
      moveInMonth_(new QSpinBox),
      home_(choiceBox("home", "住宅の種類", {})),
      performance_(choiceBox("performance", "住宅の性能", {})),
      family_(new QCheckBox(qs(std::string(nameOf(tax_credit::Household::Family))))),
      price_(entryBox(EntryKind::Amount, alert, "price", "取得対価", 11)),
      income_(entryBox(EntryKind::Amount, alert, "income", "合計所得金額（任意）", 11)),
      incomeTax_(entryBox(EntryKind::Amount, alert, "incomeTax", "所得税額（任意）", 11)),
      taxableIncome_(
          entryBox(EntryKind::Amount, alert, "taxableIncome", "課税総所得金額等（任意）", 11)) {
    box_->setObjectName(QStringLiteral("taxCredit"));
    box_->setAccessibleName(qs("住宅ローン控除を計算する"));
    box_->setCheckable(true);
    box_->setChecked(false);
    moveInYear_->setObjectName(QStringLiteral("moveInYear"));
    moveInYear_->setAccessibleName(qs("入居の年"));
    moveInYear_->setRange(1900, 9999);
    moveInMonth_->setObjectName(QStringLiteral("moveInMonth"));
    moveInMonth_->setAccessibleName(qs("入居の月"));
    moveInMonth_->setRange(1, 12);
    for (const auto home : {tax_credit::Home::New, tax_credit::Home::Used})
        home_->addItem(qs(nameOf(home)));
    for (const auto p : {tax_credit::Performance::Certified, tax_credit::Performance::Zeh,
                         tax_credit::Performance::Energy, tax_credit::Performance::Other})
        performance_->addItem(qs(nameOf(p)));
    performance_->setCurrentIndex(static_cast<int>(tax_credit::Performance::Other));
    family_->setObjectName(QStringLiteral("family"));
    family_->setAccessibleName(qs(std::string(nameOf(tax_credit::Household::Family))));
    family_->setToolTip(
        qs("19歳未満の子のいる世帯、または夫婦のいずれかが40歳未満の世帯"
           "（特例対象個人）"));
    price_->setToolTip(qs("住宅の取得対価（補助金などを除く）。控除の対象はこれを超えません。"));
    income_->setToolTip(qs("2,000万円を超える年は控除がありません。空欄なら問いません。"));
    incomeTax_->setToolTip(
        qs("所得税額と課税総所得金額等を両方入れると、所得税と住民税からの"
           "控除額に分けます。空欄なら控除額は上限の額です。"));
    taxableIncome_->setToolTip(incomeTax_->toolTip());

    auto* grid = new QGridLayout(box_);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(caption("入居年月", moveInYear_), 0, 0);
    grid->addLayout(line({moveInYear_, unit("年"), moveInMonth_, unit("月")}), 0, 1);
    grid->addWidget(caption("住宅", home_), 0, 2);
    grid->addLayout(line({home_, performance_}), 0, 3);
    grid->addWidget(caption("世帯", family_), 1, 0);
    grid->addLayout(line({family_}), 1, 1);
    grid->addWidget(caption("取得対価", price_), 1, 2);
    grid->addLayout(line({price_, unit("円")}), 1, 3);
    grid->addWidget(caption("合計所得金額", income_), 2, 0);
    grid->addLayout(line({income_, unit("円（任意）")}), 2, 1);
    grid->addWidget(caption("所得税額", incomeTax_), 2, 2);
    grid->addLayout(line({incomeTax_, unit("円"), caption("課税総所得金額等", taxableIncome_),
                          taxableIncome_, unit("円（任意）")}),
                    2, 3);
    grid->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    layout->addStretch();

    const auto changedNow = [this] { emit changed(); };
    connect(box_, &QGroupBox::toggled, this, changedNow);
    for (QSpinBox* box : {moveInYear_, moveInMonth_}) {
        connect(box, &QSpinBox::valueChanged, this, [this] { moveInChosen_ = true; });
        connect(box, &QSpinBox::valueChanged, this, changedNow);
    }
    for (QComboBox* box : {home_, performance_})
        connect(box, &QComboBox::currentIndexChanged, this, changedNow);
    connect(family_, &QCheckBox::toggled, this, changedNow);
    for (QLineEdit* box : {price_, income_, incomeTax_, taxableIncome_})
        connect(box, &QLineEdit::textChanged, this, changedNow);
    const QLineEdit* optional[] = {income_, incomeTax_, taxableIncome_};
    for (std::size_t i = 0; i < 3; ++i)
        connect(optional[i], &QLineEdit::textEdited, this, [this, i] { zeroGiven_[i] = false; });
}

std::optional<tax_credit::CreditInputs> CreditPanel::inputs() const {
    if (!box_->isChecked()) return std::nullopt;
    tax_credit::CreditInputs in;
    in.moveIn = {moveInYear_->value(), moveInMonth_->value()};
    in.home = static_cast<tax_credit::Home>(home_->currentIndex());
    in.performance = static_cast<tax_credit::Performance>(performance_->currentIndex());
    in.household =
        family_->isChecked() ? tax_credit::Household::Family : tax_credit::Household::General;
    in.price = amountOf(price_);
    in.income = optionalAmountOf(income_, zeroGiven_[0]);
    in.incomeTax = optionalAmountOf(incomeTax_, zeroGiven_[1]);
    in.taxableIncome = optionalAmountOf(taxableIncome_, zeroGiven_[2]);
    in.refinancedBalance = refinancedBalance_;
    return in;
}

void CreditPanel::setInputs(const std::optional<tax_credit::CreditInputs>& inputs) {
    {
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietBox(box_);
        box_->setChecked(inputs.has_value());
        refinancedBalance_ = inputs ? inputs->refinancedBalance : std::nullopt;
        if (inputs) {
            const QSignalBlocker quietYear(moveInYear_), quietMonth(moveInMonth_);
            moveInYear_->setValue(inputs->moveIn.year);
            moveInMonth_->setValue(inputs->moveIn.month);
            moveInChosen_ = true;
            home_->setCurrentIndex(static_cast<int>(inputs->home));
            performance_->setCurrentIndex(static_cast<int>(inputs->performance));
            family_->setChecked(inputs->household == tax_credit::Household::Family);
            price_->setText(amountText(inputs->price));
            const std::optional<Money>* given[] = {&inputs->income, &inputs->incomeTax,
                                                   &inputs->taxableIncome};
            QLineEdit* boxes[] = {income_, incomeTax_, taxableIncome_};
            for (std::size_t i = 0; i < 3; ++i) {
                boxes[i]->setText(*given[i] ? amountText(**given[i]) : QString());
                zeroGiven_[i] = *given[i] && **given[i] == Money();
            }
        }
    }
    emit changed();
}

void CreditPanel::suggestMoveIn(schedule::YearMonth month) {
    if (moveInChosen_) return;
    const QSignalBlocker quietYear(moveInYear_), quietMonth(moveInMonth_);
    moveInYear_->setValue(month.year);
    moveInMonth_->setValue(month.month);
}

}  // namespace polvenka::ui
