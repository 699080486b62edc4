#include "ui/schedule/schedule_summary.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "schedule/text/schedule_table.h"
#include "ui/schedule/table_view.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString yen(Money m) { return QString::fromStdString(schedule::formatYen(m)) + qs("円"); }
QString paidOff(const schedule::Schedule& s, const schedule::Figures& f) {
    return QString::fromStdString(
        schedule::yearMonthText(schedule::addMonths(s.dates.start, f.lastMonthIndex)));
}
const char* methodName(schedule::Method m) {
    return m == schedule::Method::Level ? "元利均等返済" : "元金均等返済";
}

enum Slot { kPayments, kInterest, kPaidOff, kSaved, kEarlier, kHighest, kUnpaid };
const char* const kCaptions[] = {"返済総額", "利息総額",   "完済年月",        "利息軽減額",
                                 "短縮期間", "最高返済額", "未払利息（最大）"};
const char* const kNames[] = {"figurePayments", "figureInterest", "figurePaidOff", "figureSaved",
                              "figureEarlier",  "figureHighest",  "figureUnpaid"};

}  // namespace

Comparisons Comparisons::of(const schedule::Schedule& s) {
    const auto drawn = [&s](const schedule::Events& events) {
        return schedule::simulate(s.plan, s.dates, events);
    };
    Comparisons c;
    if (!s.events.prepayments.empty())
        c.withoutPrepayments = drawn(schedule::withoutPrepayments(s.events));
    if (!s.events.rateChanges.empty())
        c.withoutRateChanges = drawn(schedule::withoutRateChanges(s.events));
    c.otherMethod = drawn(schedule::otherMethod(s.events));
    return c;
}

SummaryFigures::SummaryFigures(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    for (int i = 0; i < kSlots; ++i) {
        auto* block = new QWidget;
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* caption = new QLabel(qs(kCaptions[i]));
        auto* value = new QLabel;
        value->setObjectName(QLatin1String(kNames[i]));
        value->setFont(large);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(caption);
        column->addWidget(value);
        row->addWidget(block);
        if (i + 1 < kSlots) row->addSpacing(value->fontMetrics().averageCharWidth() * 2);
        blocks_[i] = block;
        values_[i] = value;
    }
    row->addStretch();
}

void SummaryFigures::set(int slot, const std::optional<QString>& value) {
    blocks_[slot]->setVisible(value.has_value());
    values_[slot]->setText(value.value_or(QString()));
    // Read out as caption and figure together.
    values_[slot]->setAccessibleName(qs(kCaptions[slot]) + QLatin1Char(' ') +
                                     value.value_or(QString()));
}

void SummaryFigures::setSchedule(const schedule::Schedule& s, const Comparisons& c) {
    const schedule::Figures now = schedule::figuresOf(s);
    set(kPayments, yen(now.payments));
    set(kInterest, yen(now.interest));
    set(kPaidOff, paidOff(s, now));
    std::optional<schedule::Comparison> prepaid;
    if (const schedule::Schedule* plain = c.plain()) prepaid = schedule::compare(s, *plain);
    set(kSaved, prepaid ? std::optional(yen(prepaid->interestSaved)) : std::nullopt);
    set(kEarlier, prepaid ? std::optional(qs("%1か月").arg(prepaid->monthsEarlier)) : std::nullopt);
    const bool rates = c.withoutRateChanges.has_value();
    set(kHighest, rates ? std::optional(yen(now.highestPayment)) : std::nullopt);
    set(kUnpaid, rates ? std::optional(yen(now.peakUnpaid)) : std::nullopt);
}

ComparisonTables::ComparisonTables(QWidget* parent) : QWidget(parent) {
    const char* const names[] = {"prepaymentComparison", "rateComparison", "methodComparison"};
    const char* const titles[] = {"繰上げ返済の効果", "金利変更の影響", "返済方法の比較"};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* model = new QStandardItemModel(this);
        auto* table = new TableView;
        table->setObjectName(QLatin1String(names[i]));
        table->setAccessibleName(qs(titles[i]));
        table->setModel(model);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::ContiguousSelection);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setWordWrap(false);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        auto* caption = new QLabel(qs(titles[i]));
        caption->setBuddy(table);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
        layout->addWidget(table);
        tables_[i] = table;
        models_[i] = model;
    }
    layout->addStretch();
}

void ComparisonTables::fill(int i, const QStringList& columns,
                            std::vector<std::pair<QString, QStringList>> rows,
                            const std::vector<schedule::SummaryLine>& lines) {
    for (const auto& [caption, figure] : lines) {
        const QString name = QString::fromStdString(caption);
        const bool shown = std::any_of(rows.begin(), rows.end(),
                                       [&name](const auto& row) { return row.first == name; });
        if (!shown) rows.push_back({name, {QString::fromStdString(figure), qs("—")}});
    }
    QStandardItemModel* model = models_[i];
    model->clear();
    model->setHorizontalHeaderLabels(columns);
    QStringList captions;
    for (const auto& [caption, values] : rows) {
        QList<QStandardItem*> items;
        for (const QString& value : values) {
            auto* item = new QStandardItem(value);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model->appendRow(items);
        captions << caption;
    }
    model->setVerticalHeaderLabels(captions);
    TableView* table = tables_[i];
    const bool any = !rows.empty();
    table->setVisible(any);
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == table) label->setVisible(any);
    if (!any) return;
    table->resizeColumnsToContents();
    // As large as its figures: no scrolling inside.
    const int frame = 2 * table->frameWidth();
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                          model->rowCount() * table->verticalHeader()->defaultSectionSize() +
                          frame);
    int width = table->verticalHeader()->sizeHint().width() + frame;
    for (int c = 0; c < model->columnCount(); ++c) width += table->columnWidth(c);
    table->setFixedWidth(width);
}

void ComparisonTables::setSchedule(const schedule::Schedule& s, const Comparisons& c) {
    const schedule::Figures now = schedule::figuresOf(s);
    // The figures the big ones above show already are left out of the tables' extra lines.
    const auto without = [](std::vector<schedule::SummaryLine> lines,
                            std::initializer_list<const char*> shown) {
        std::erase_if(lines, [&shown](const schedule::SummaryLine& line) {
            return std::any_of(shown.begin(), shown.end(),
                               [&line](const char* caption) { return line.first == caption; });
        });
        return lines;
    };
    if (c.withoutPrepayments) {
        std::vector<std::pair<QString, QStringList>> rows;
        if (const schedule::Schedule* plain = c.plain()) {
            const schedule::Figures other = schedule::figuresOf(*plain);
            rows = {
                {qs("返済総額"), {yen(now.payments), yen(other.payments)}},
                {qs("利息総額"), {yen(now.interest), yen(other.interest)}},
                {qs("完済年月"), {paidOff(s, now), paidOff(*plain, other)}},
                {qs("繰上げ返済額（実際）"), {yen(now.prepaid), qs("—")}},
            };
        }
        fill(0, {qs("繰上げ返済あり"), qs("繰上げ返済なし")}, rows,
             without(schedule::prepaymentSummary(s, *c.withoutPrepayments),
                     {"利息軽減額", "短縮期間", "完済年月", "返済総額（繰上げ返済なし）",
                      "利息総額（繰上げ返済なし）"}));
    } else {
        fill(0, {}, {});
    }
    if (c.withoutRateChanges) {
        std::vector<std::pair<QString, QStringList>> rows;
        if (c.withoutRateChanges->schedule) {
            const schedule::Figures other = schedule::figuresOf(*c.withoutRateChanges->schedule);
            rows = {
                {qs("返済総額"), {yen(now.payments), yen(other.payments)}},
                {qs("利息総額"), {yen(now.interest), yen(other.interest)}},
                {qs("最高返済額"), {yen(now.highestPayment), yen(other.highestPayment)}},
                {qs("未払利息（最大）"), {yen(now.peakUnpaid), yen(other.peakUnpaid)}},
                {qs("未払利息（最終精算）"), {yen(now.unpaidAtEnd), yen(other.unpaidAtEnd)}},
            };
        }
        fill(1, {qs("金利変更あり"), qs("当初金利のまま")}, rows,
             without(schedule::rateSummary(s, *c.withoutRateChanges),
                     {"返済総額（当初金利のまま）", "利息総額（当初金利のまま）"}));
    } else {
        fill(1, {}, {});
    }
    const QString mine = qs(methodName(s.events.method)) + qs("（この表）");
    const schedule::Method theirs = schedule::otherMethod(s.events).method;
    std::vector<std::pair<QString, QStringList>> rows;
    std::vector<schedule::SummaryLine> lines = schedule::methodSummary(s, c.otherMethod);
    if (c.otherMethod.schedule) {
        const schedule::Figures other = schedule::figuresOf(*c.otherMethod.schedule);
        rows = {
            {qs("返済総額"), {yen(now.payments), yen(other.payments)}},
            {qs("利息総額"), {yen(now.interest), yen(other.interest)}},
            {qs("初回返済額"), {yen(now.firstPayment), yen(other.firstPayment)}},
            {qs("最終回返済額"), {yen(now.lastPayment), yen(other.lastPayment)}},
        };
        // The other method's figures stand in their column; the difference stays a line.
        const std::string name = std::string("（") + methodName(theirs) + "）";
        std::erase_if(lines, [&name](const schedule::SummaryLine& line) {
            return line.first == "利息総額" + name || line.first == "初回返済額" + name ||
                   line.first == "最終回返済額" + name;
        });
    }
    fill(2, {mine, qs(methodName(theirs))}, rows, lines);
}

}  // namespace polvenka::ui
