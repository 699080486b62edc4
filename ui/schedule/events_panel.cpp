#include "ui/schedule/events_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/number_format.h"
#include "schedule/text/schedule_table.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Columns of the two lists.
enum PrepaymentColumn { kAfter, kPrepaymentDate, kAmount, kKind, kToBonus, kEvery, kLast };
enum RateColumn { kFrom, kRateDate, kRate };

const char* const kKinds[] = {"期間短縮型", "返済額軽減型"};

std::string cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed().toStdString() : std::string();
}

QTableWidget* makeTable(const char* name, const QStringList& titles, const QString& toolTip) {
    auto* table = new QTableWidget(0, static_cast<int>(titles.size()));
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(titles);
    table->setToolTip(toolTip);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Three rows in sight: the schedule below keeps its room.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                          3 * table->verticalHeader()->defaultSectionSize() + 4);
    return table;
}

}  // namespace

EventsPanel::EventsPanel(QWidget* parent)
    : QWidget(parent),
      method_(new QComboBox),
      prepayments_(makeTable("prepayments",
                             {qs("回"), qs("年月"), qs("金額"), qs("種類"), qs("賞与分へ"),
                              qs("何年ごと"), qs("終了")},
                             qs("回の返済の直後に繰上げ返済します。何年ごとを入れると、終了の回"
                                "まで繰り返します。"))),
      rateChanges_(makeTable("rateChanges", {qs("回"), qs("年月"), qs("年利率（%）")},
                             qs("その回から年利率が変わります。"))),
      paymentRules_(new QCheckBox(qs("5年ルール・125%ルール"))),
      unpaidInterest_(new QComboBox) {
    method_->setObjectName(QStringLiteral("method"));
    method_->addItems({qs("元利均等返済"), qs("元金均等返済")});
    auto* methodCaption = new QLabel(qs("返済方法"));
    methodCaption->setBuddy(method_);
    paymentRules_->setObjectName(QStringLiteral("paymentRules"));
    paymentRules_->setChecked(true);
    paymentRules_->setToolTip(
        qs("返済額は5年ごとに見直し、見直し前の1.25倍までとします。"
           "外すと、金利が変わるたびに返済額を計算し直します。"));
    unpaidInterest_->setObjectName(QStringLiteral("unpaidInterest"));
    unpaidInterest_->addItems({qs("最終回に支払う"), qs("以後の返済で先に支払う")});
    auto* unpaidCaption = new QLabel(qs("未払利息"));
    unpaidCaption->setBuddy(unpaidInterest_);

    auto button = [this](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(qs(caption));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto removeSelected = [this](QTableWidget* table) {
        const int row = table->currentRow();
        if (row < 0) return;
        table->removeRow(row);
        emit changed();
    };

    auto* prepaymentBox = new QGroupBox(qs("繰上げ返済"));
    auto* p = new QGridLayout(prepaymentBox);
    p->addWidget(prepayments_, 0, 0, 1, 3);
    p->addWidget(button("addPrepayment", "追加", [this] { addPrepayment(); }), 1, 0);
    p->addWidget(button("removePrepayment", "削除",
                        [this, removeSelected] { removeSelected(prepayments_); }),
                 1, 1);
    p->setColumnStretch(2, 1);

    auto* rateBox = new QGroupBox(qs("金利"));
    auto* r = new QGridLayout(rateBox);
    r->addWidget(rateChanges_, 0, 0, 1, 4);
    r->addWidget(button("addRateChange", "追加", [this] { addRateChange(); }), 1, 0);
    r->addWidget(button("removeRateChange", "削除",
                        [this, removeSelected] { removeSelected(rateChanges_); }),
                 1, 1);
    r->addWidget(paymentRules_, 2, 0, 1, 2);
    r->addWidget(unpaidCaption, 3, 0);
    r->addWidget(unpaidInterest_, 3, 1, 1, 2);
    r->setColumnStretch(3, 1);

    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(methodCaption);
    methodRow->addWidget(method_);
    methodRow->addStretch();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(methodRow, 0, 0, 1, 2);
    layout->addWidget(prepaymentBox, 1, 0);
    layout->addWidget(rateBox, 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    connect(method_, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(unpaidInterest_, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(paymentRules_, &QCheckBox::toggled, this, [this] { emit changed(); });
    for (QTableWidget* table : {prepayments_, rateChanges_})
        connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem* item) {
            // The 年月 beside an instalment number follows it; it is no entry of its own.
            if (item->column() == 0) showDates(table);
            emit changed();
        });
}

void EventsPanel::setStart(schedule::YearMonth start) {
    start_ = start;
    showDates(prepayments_);
    showDates(rateChanges_);
}

void EventsPanel::showDates(QTableWidget* table) {
    const QSignalBlocker block(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        const std::optional<std::int32_t> n = parseWholeNumber(cell(table, row, 0));
        QString date;
        if (n && *n >= 1 && *n <= 1200)
            date = QString::fromStdString(
                schedule::yearMonthText(schedule::addMonths(start_, *n - 1)));
        auto* item = new QTableWidgetItem(date);
        item->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, 1, item);
    }
}

void EventsPanel::addRow(QTableWidget* table, const QStringList& texts) {
    {
        const QSignalBlocker block(table);
        const int row = table->rowCount();
        table->insertRow(row);
        for (int c = 0; c < texts.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(texts[c]));
        if (table == prepayments_) {
            auto* kind = new QComboBox;
            kind->addItems({qs(kKinds[0]), qs(kKinds[1])});
            connect(kind, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
            table->setCellWidget(row, kKind, kind);
        }
        table->setCurrentCell(row, 0);
    }
    showDates(table);
    emit changed();
}

void EventsPanel::addPrepayment() {
    int after = 12;
    if (const int rows = prepayments_->rowCount(); rows > 0)
        after =
            static_cast<int>(parseWholeNumber(cell(prepayments_, rows - 1, kAfter)).value_or(0)) +
            12;
    addRow(prepayments_, {QString::number(after), QString(), qs("1,000,000")});
}

void EventsPanel::addRateChange() {
    int from = 61;
    if (const int rows = rateChanges_->rowCount(); rows > 0)
        from = static_cast<int>(parseWholeNumber(cell(rateChanges_, rows - 1, kFrom)).value_or(0)) +
               60;
    addRow(rateChanges_, {QString::number(from), QString(), qs("2")});
}

void EventsPanel::setRows(const schedule::EventRows& rows) {
    {
        const QSignalBlocker quiet(this);
        method_->setCurrentIndex(rows.method == schedule::Method::EqualPrincipal ? 1 : 0);
        paymentRules_->setChecked(rows.paymentRules ==
                                  schedule::PaymentRules::FiveYearsAnd125Percent);
        unpaidInterest_->setCurrentIndex(
            rows.unpaidInterest == schedule::UnpaidInterest::FirstFromLaterInstalments ? 1 : 0);
        prepayments_->setRowCount(0);
        rateChanges_->setRowCount(0);
        const auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
        for (const schedule::PrepaymentRow& r : rows.prepayments) {
            addRow(prepayments_, {text(r.after), QString(), text(r.amount), QString(),
                                  text(r.toBonus), text(r.everyYears), text(r.last)});
            auto* kind = static_cast<QComboBox*>(
                prepayments_->cellWidget(prepayments_->rowCount() - 1, kKind));
            kind->setCurrentIndex(r.kind == schedule::PrepaymentKind::LowerPayment ? 1 : 0);
        }
        for (const schedule::RateRow& r : rows.rateChanges)
            addRow(rateChanges_, {text(r.from), QString(), text(r.rate)});
    }
    emit changed();
}

schedule::EventRows EventsPanel::rows() const {
    schedule::EventRows out;
    out.method =
        method_->currentIndex() == 1 ? schedule::Method::EqualPrincipal : schedule::Method::Level;
    out.paymentRules = paymentRules_->isChecked() ? schedule::PaymentRules::FiveYearsAnd125Percent
                                                  : schedule::PaymentRules::None;
    out.unpaidInterest = unpaidInterest_->currentIndex() == 1
                             ? schedule::UnpaidInterest::FirstFromLaterInstalments
                             : schedule::UnpaidInterest::WithLastInstalment;
    for (int row = 0; row < prepayments_->rowCount(); ++row) {
        const auto* kind = qobject_cast<const QComboBox*>(prepayments_->cellWidget(row, kKind));
        out.prepayments.push_back(
            {cell(prepayments_, row, kAfter), cell(prepayments_, row, kAmount),
             kind && kind->currentIndex() == 1 ? schedule::PrepaymentKind::LowerPayment
                                               : schedule::PrepaymentKind::ShortenTerm,
             cell(prepayments_, row, kToBonus), cell(prepayments_, row, kEvery),
             cell(prepayments_, row, kLast)});
    }
    for (int row = 0; row < rateChanges_->rowCount(); ++row)
        out.rateChanges.push_back({cell(rateChanges_, row, kFrom), cell(rateChanges_, row, kRate)});
    return out;
}

}  // namespace polvenka::ui
