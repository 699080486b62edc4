#include "ui/schedule/schedule_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <map>
#include <set>

#include "schedule/event_rows.h"
#include "schedule/schedule_comparison.h"
#include "schedule/text/event_problem_text.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/text/schedule_table.h"
#include "ui/schedule/events_panel.h"
#include "ui/schedule/saved_file.h"
#include "ui/schedule/schedule_chart.h"
#include "ui/schedule/schedule_model.h"

namespace polvenka::ui {

namespace {

using schedule::RowKind;
using schedule::YearBasis;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString yenText(Money m) { return QString::fromStdString(schedule::formatYen(m)); }

const char* const kPageCaptions[] = {"借入額→返済額", "返済額→借入額"};

const char* const kRules =
    "計算方法：各回の返済額は画面に表示した円単位の額です。各回の利息は残高×年利率÷12"
    "（賞与分は÷2）の円未満を切り捨てた額、元金は返済額から利息を引いた額です。毎月分・賞与分"
    "とも最終回で残りの元金を全額返済するので、残高は0円で終わり、元金の合計は借入額に一致します。";
const char* const kYearRule =
    "年ごとの小計は、暦年ごとなら1月〜12月、返済年ごとなら返済開始月からの12か月の各回の合計で、"
    "その残高は年の最後の返済後（暦年では12月末）の残高です。";

const char* const kBonusRule =
    "賞与分の初回の利息は、借入月（初回返済の前月）から初回の賞与月までが6か月未満なら、"
    "残高×年利率×月数÷12の円未満を切り捨てた額です。";
const char* const kPrepaymentRule =
    "繰上げ返済は指定の回の返済の直後に行い、全額を元金に充てます。期間短縮型は、次の回からの"
    "元金の合計が金額を超えない範囲で最も多くの回（賞与併用では毎月6回と賞与1回の半年単位）を"
    "減らし、残りの回は元の予定のまま前倒しになります。使わなかった額は手元に残ります。"
    "返済額軽減型は最終回を変えず、次の回から新しい残高を残りの回数で返す返済額（円未満切り捨て）"
    "にします。残高以上の額は一括返済です。";
const char* const kRateRule =
    "金利の変更は指定の回の利息から新しい年利率で計算します（賞与分はその月の年利率÷2）。"
    "5年ルール・125%ルールでは、返済額は61回・121回…（賞与は11回・21回…）に、金利が変わったか"
    "前回の見直しが上限で抑えられたときだけ、残高を残りの回数で返す額（円未満切り捨て）に"
    "見直し、見直し前の1.25倍（円未満切り捨て）を上限とします。下げ幅に下限はありません。"
    "返済額軽減型の繰上げ返済も見直しに数えます。ルールを外すと、金利が変わるたびに返済額を"
    "計算し直します。返済額が利息に満たない回は返済額をすべて利息に充て、不足分を未払利息として"
    "繰り越します（未払利息に利息はつきません）。未払利息は最終回に払うか、以後の返済から先に"
    "払います。";
const char* const kEqualPrincipalRule =
    "元金均等返済では、元金を回数で割った額（円未満切り捨て、端数は初回に加算）を毎回返し、"
    "利息は残高に対して計算します。金利の変更はすぐに返済額に反映し、5年ルール・125%ルールは"
    "使いません。";

// The footnote: how the figures are worked out.
QString footnoteText() {
    return qs(kRules) + qs(kBonusRule) + qs(kYearRule) +
           QString::fromUtf8(schedule::kRevisedLegend.data(),
                             static_cast<qsizetype>(schedule::kRevisedLegend.size())) +
           QLatin1Char('\n') + qs(kPrepaymentRule) + QLatin1Char('\n') + qs(kRateRule) +
           QLatin1Char('\n') + qs(kEqualPrincipalRule);
}

QString differenceText(const schedule::Schedule& s) {
    return QString::fromStdString(schedule::differenceNote(s));
}

schedule::Dates defaultDates() {
    const QDate next = QDate::currentDate().addMonths(1);
    return {{next.year(), next.month()}, {6, 12}};
}

}  // namespace

QString ScheduleWindow::nameFor(int page) {
    return QStringLiteral("ScheduleWindow%1").arg(page + 1);
}

ScheduleWindow::ScheduleWindow(QWidget* owner, const Quote& quote)
    : QWidget(owner, Qt::Window),
      page_(quote.page == PageKind::Loan ? 0 : 1),
      quote_(quote),
      startYear_(new QSpinBox),
      startMonth_(new QSpinBox),
      table_(new QTableView),
      model_(new ScheduleModel(this)),
      chart_(new ScheduleChart),
      difference_(new QLabel),
      events_(new EventsPanel),
      eventProblem_(new QLabel),
      comparison_(new QLabel) {
    setObjectName(nameFor(page_));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs("返済予定表 - %1").arg(qs(kPageCaptions[page_])));

    // The start month and the bonus months.
    const schedule::Dates dates = defaultDates();
    startYear_->setObjectName(QStringLiteral("startYear"));
    startYear_->setRange(1900, 9999);
    startYear_->setValue(dates.start.year);
    startMonth_->setObjectName(QStringLiteral("startMonth"));
    startMonth_->setRange(1, 12);
    startMonth_->setValue(dates.start.month);
    auto* controls = new QHBoxLayout;
    auto* startCaption = new QLabel(qs("返済開始"));
    startCaption->setBuddy(startYear_);
    controls->addWidget(startCaption);
    controls->addWidget(startYear_);
    controls->addWidget(new QLabel(qs("年")));
    controls->addWidget(startMonth_);
    controls->addWidget(new QLabel(qs("月")));
    controls->addSpacing(16);
    auto* bonusCaption = new QLabel(qs("賞与月"));
    controls->addWidget(bonusCaption);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("bonusMonth%1").arg(i + 1));
        for (int m = 1; m <= 12; ++m) box->addItem(qs("%1月").arg(m), m);
        box->setCurrentIndex(dates.bonusMonths[static_cast<std::size_t>(i)] - 1);
        bonusMonths_[i] = box;
        if (i == 0) bonusCaption->setBuddy(box);
        if (i == 1) controls->addWidget(new QLabel(qs("と")));
        controls->addWidget(box);
    }
    controls->addSpacing(16);
    yearBasis_ = new QComboBox;
    yearBasis_->setObjectName(QStringLiteral("yearBasis"));
    yearBasis_->addItem(qs("暦年ごと (1月〜12月)"), int(YearBasis::Calendar));
    yearBasis_->addItem(qs("返済年ごと"), int(YearBasis::Repayment));
    yearBasis_->setToolTip(qs("年ごとの小計とグラフの年の区切りを選びます。"));
    auto* basisCaption = new QLabel(qs("小計"));
    basisCaption->setBuddy(yearBasis_);
    controls->addWidget(basisCaption);
    controls->addWidget(yearBasis_);
    controls->addStretch();

    // Which loan this is.
    auto* conditionsBox = new QGroupBox(qs("借入条件"));
    conditionsBox->setObjectName(QStringLiteral("conditions"));
    conditions_ = new QGridLayout(conditionsBox);
    conditions_->setHorizontalSpacing(12);
    conditions_->setVerticalSpacing(2);
    // Two columns of captions and values, kept together at the left.
    conditions_->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(qs("9,999,999,999円")) +
                                              fontMetrics().averageCharWidth() * 6);
    conditions_->setColumnStretch(4, 1);

    // Actions.
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const char* caption, const char* toolTip, auto slot) {
        auto* button = new QPushButton(qs(caption));
        button->setObjectName(QLatin1String(name));
        button->setToolTip(qs(toolTip));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    addButton("expandButton", "すべて展開", "すべての年の明細を表示します。",
              [this] { model_->setAllFolded(false); });
    addButton("foldButton", "すべて折りたたむ", "年ごとの小計だけを表示します。",
              [this] { model_->setAllFolded(true); });
    buttons->addStretch();
    addButton("copyButton", "コピー",
              "選択したセル（選択がなければ表の見出し、各回と合計）をタブ区切りでコピーします。"
              "年ごとの小計は、表計算ソフトで列を合計したときに二重に数えないよう含めません。",
              [this] { copy(); });
    addButton("csvButton", "CSV保存...",
              "借入条件と表をCSV形式のファイルに保存します。年ごとの小計は含めません。",
              [this] { exportCsv(); });
    addButton("printButton", "印刷...", "印刷プレビューを表示して印刷します。",
              [this] { previewPrint(); });
    addButton("pdfButton", "PDF保存...", "借入条件と表をPDFファイルに保存します。",
              [this] { exportPdf(); });

    // The table.
    table_->setObjectName(QStringLiteral("table"));
    table_->setModel(model_);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // 回 and 年月 as wide as their content; the amounts share the rest.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table_->setWordWrap(false);
    connect(model_, &QAbstractItemModel::modelReset, this, &ScheduleWindow::spanSubtotals);
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0 && model_->kind(index.row()) == RowKind::Year) {
            const int row = index.row();
            // The year a subtotal row closes: count the subtotal rows above it.
            int year = 0;
            for (int r = 0; r < row; ++r) year += model_->kind(r) == RowKind::Year;
            model_->toggleYear(year);
        }
    });
    // The view would copy only its current cell.
    table_->installEventFilter(this);

    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setMinimumHeight(180);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // The totals and what they are.
    auto* totals = new QGridLayout;
    const char* const columns[] = {"返済額", "元金", "利息"};
    const char* const rows[] = {"毎月分", "賞与分", "合計"};
    for (int c = 0; c < 3; ++c) {
        auto* title = new QLabel(qs(columns[c]));
        title->setAlignment(Qt::AlignRight);
        totals->addWidget(title, 0, c + 1);
    }
    for (int r = 0; r < 3; ++r) {
        totals->addWidget(new QLabel(qs(rows[r])), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* value = new QLabel;
            value->setObjectName(QStringLiteral("total%1%2").arg(r).arg(c));
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignRight);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            totals->addWidget(value, r + 1, c + 1);
            totals_[r][c] = value;
        }
    }
    difference_->setObjectName(QStringLiteral("difference"));
    difference_->setTextFormat(Qt::PlainText);
    difference_->setWordWrap(true);
    auto* rules = new QLabel(footnoteText());
    rules->setObjectName(QStringLiteral("footnote"));
    rules->setWordWrap(true);
    rules->setTextFormat(Qt::PlainText);
    rules->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The rules in full, in a scrolling strip that leaves the table its room.
    auto* rulesArea = new QScrollArea;
    rulesArea->setWidget(rules);
    rulesArea->setWidgetResizable(true);
    rulesArea->setFrameShape(QFrame::NoFrame);
    rulesArea->setMaximumHeight(fontMetrics().lineSpacing() * 4);

    events_->setObjectName(QStringLiteral("events"));
    connect(events_, &EventsPanel::changed, this, &ScheduleWindow::rebuild);
    eventProblem_->setObjectName(QStringLiteral("eventProblem"));
    eventProblem_->setTextFormat(Qt::PlainText);
    eventProblem_->setWordWrap(true);
    {
        QPalette warning = eventProblem_->palette();
        warning.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
        eventProblem_->setPalette(warning);
    }
    eventProblem_->hide();
    comparison_->setObjectName(QStringLiteral("comparison"));
    comparison_->setTextFormat(Qt::PlainText);
    comparison_->setWordWrap(true);
    comparison_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(conditionsBox);
    layout->addWidget(events_);
    layout->addWidget(eventProblem_);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    // The totals, and beside them what the events change.
    auto* summary = new QHBoxLayout;
    summary->addLayout(totals);
    summary->addWidget(comparison_, 1);
    layout->addLayout(summary);
    layout->addWidget(difference_);
    layout->addWidget(rulesArea);

    connect(startYear_, &QSpinBox::valueChanged, this, &ScheduleWindow::datesChanged);
    connect(startMonth_, &QSpinBox::valueChanged, this, &ScheduleWindow::datesChanged);
    for (QComboBox* box : bonusMonths_)
        connect(box, &QComboBox::currentIndexChanged, this, &ScheduleWindow::datesChanged);
    connect(yearBasis_, &QComboBox::currentIndexChanged, this, &ScheduleWindow::rebuild);

    resize(900, 1000);
    rebuild();
}

YearBasis ScheduleWindow::yearBasis() const {
    return static_cast<YearBasis>(yearBasis_->currentData().toInt());
}

void ScheduleWindow::spanSubtotals() {
    table_->clearSpans();
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->kind(r) == RowKind::Year || model_->kind(r) == RowKind::Total)
            table_->setSpan(r, 0, 1, 2);
}

void ScheduleWindow::fitLeadingColumns() {
    // What the two columns hold: the instalment numbers and dates, and the subtotals' and the
    // total's names across both, in bold with the fold mark.
    QFont bold = table_->font();
    bold.setBold(true);
    const QFontMetrics plain(table_->font()), strong(bold);
    const QFontMetrics header(table_->horizontalHeader()->font());
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    int widths[2] = {0, 0};
    for (int c = 0; c < 2; ++c)
        widths[c] = header.horizontalAdvance(
            QString::fromStdString(schedule::columnTitles(schedule_)[std::size_t(c)]));
    int names = 0;
    for (const schedule::TableRow& row : model_->rows()) {
        if (row.kind == RowKind::Year || row.kind == RowKind::Total) {
            names = std::max(
                names, strong.horizontalAdvance(qs("▾ ") + QString::fromStdString(row.shown[0])));
            continue;
        }
        for (int c = 0; c < 2; ++c)
            widths[c] = std::max(widths[c], plain.horizontalAdvance(
                                                QString::fromStdString(row.shown[std::size_t(c)])));
    }
    widths[0] += padding;
    widths[1] = std::max(widths[1] + padding, names + 2 * padding - widths[0]);
    for (int c = 0; c < 2; ++c) table_->horizontalHeader()->resizeSection(c, widths[c]);
}

void ScheduleWindow::setQuote(const Quote& quote) {
    quote_ = quote;
    rebuild();
}

void ScheduleWindow::setDates(const schedule::Dates& dates) {
    const QSignalBlocker blockYear(startYear_), blockMonth(startMonth_),
        blockFirst(bonusMonths_[0]), blockSecond(bonusMonths_[1]);
    startYear_->setValue(dates.start.year);
    startMonth_->setValue(dates.start.month);
    bonusMonths_[0]->setCurrentIndex(dates.bonusMonths[0] - 1);
    bonusMonths_[1]->setCurrentIndex(dates.bonusMonths[1] - 1);
    datesChanged();
}

ScheduleSetup ScheduleWindow::setup() const {
    return {{{startYear_->value(), startMonth_->value()},
             {bonusMonths_[0]->currentData().toInt(), bonusMonths_[1]->currentData().toInt()}},
            yearBasis(),
            events_->rows()};
}

void ScheduleWindow::applySetup(const ScheduleSetup& setup) {
    {
        const QSignalBlocker quietBasis(yearBasis_), quietEvents(events_);
        yearBasis_->setCurrentIndex(setup.yearBasis == YearBasis::Repayment ? 1 : 0);
        events_->setRows(setup.rows);
    }
    setDates(setup.dates);
}

void ScheduleWindow::datesChanged() {
    const int first = bonusMonths_[0]->currentData().toInt();
    const int second = bonusMonths_[1]->currentData().toInt();
    if (first == second) {
        // Two bonus times a year: the same month twice is not taken.
        QApplication::beep();
        const QSignalBlocker block0(bonusMonths_[0]), block1(bonusMonths_[1]);
        bonusMonths_[0]->setCurrentIndex(lastBonusMonths_[0] - 1);
        bonusMonths_[1]->setCurrentIndex(lastBonusMonths_[1] - 1);
        return;
    }
    rebuild();
}

void ScheduleWindow::rebuild() {
    emit setupChanged();
    const schedule::Dates dates{
        {startYear_->value(), startMonth_->value()},
        {bonusMonths_[0]->currentData().toInt(), bonusMonths_[1]->currentData().toInt()}};
    events_->setStart(dates.start);
    const schedule::Plan plan = schedule::planOf(quote_);
    // The schedule with the events as the lists give them; without them where they are refused
    // and nothing of this loan is on show yet.
    const schedule::EventRows eventRows = events_->rows();
    const schedule::ReadEvents read = schedule::readEvents(eventRows, quote_.years * 12);
    schedule::Outcome outcome;
    if (read.events) outcome = schedule::simulate(plan, dates, *read.events);
    if (!outcome.schedule) {
        refuseEvents(schedule::eventProblemJapanese(
            read.events ? schedule::eventProblem(outcome.problem, read, eventRows) : read.problem));
        if (schedule_.plan == plan && !schedule_.rows.empty()) return;
        outcome = schedule::simulate(plan, dates, {});
        if (!outcome.schedule) return;  // the quote is a page's accepted results: not reached
    } else {
        eventProblem_->hide();
    }
    lastBonusMonths_[0] = dates.bonusMonths[0];
    lastBonusMonths_[1] = dates.bonusMonths[1];
    schedule_ = std::move(*outcome.schedule);
    model_->setSchedule(schedule_, yearBasis());
    // The balance without prepayments, beside the chart's own.
    std::optional<schedule::Schedule> plain;
    if (!schedule_.events.prepayments.empty())
        plain = schedule::simulate(plan, dates, schedule::withoutPrepayments(schedule_.events))
                    .schedule;
    chart_->setSchedule(schedule_, yearBasis(), plain ? &*plain : nullptr);
    showComparisons();
    fitLeadingColumns();
    // Five lines in each column.
    const std::vector<schedule::Condition> lines = schedule::conditionLines(quote_.page, schedule_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i % 5), column = static_cast<int>(i / 5) * 2;
        const QString caption = QString::fromStdString(lines[i].caption);
        const QString value = QString::fromStdString(lines[i].value);
        auto* valueItem = conditions_->itemAtPosition(row, column + 1);
        auto* valueLabel = valueItem ? static_cast<QLabel*>(valueItem->widget()) : new QLabel;
        if (!valueItem) {
            valueLabel->setObjectName(QStringLiteral("condition%1").arg(i));
            valueLabel->setTextFormat(Qt::PlainText);
            valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
            conditions_->addWidget(new QLabel(caption), row, column);
            conditions_->addWidget(valueLabel, row, column + 1);
        }
        valueLabel->setText(value);
        valueLabel->setAccessibleName(caption + QLatin1Char(' ') + value);
    }
    const schedule::Totals* rows[] = {&schedule_.monthly, &schedule_.bonus, &schedule_.all};
    for (int r = 0; r < 3; ++r) {
        const Money values[] = {rows[r]->payment, rows[r]->principal, rows[r]->interest};
        for (int c = 0; c < 3; ++c) totals_[r][c]->setText(yenText(values[c]) + qs("円"));
    }
    difference_->setText(differenceText(schedule_));
}

void ScheduleWindow::refuseEvents(const std::string& why) {
    QApplication::beep();
    eventProblem_->setText(QString::fromStdString(why));
    eventProblem_->show();
}

void ScheduleWindow::showComparisons() {
    QStringList lines;
    auto line = [&lines](const char* title, const std::vector<schedule::SummaryLine>& figures) {
        if (figures.empty()) return;
        QStringList parts;
        for (const auto& [caption, figure] : figures)
            parts << QString::fromStdString(caption) + QLatin1Char(' ') +
                         QString::fromStdString(figure);
        lines << qs(title) + parts.join(qs("、"));
    };
    line("繰上げ返済の効果：", schedule::prepaymentSummary(schedule_));
    line("金利変更の影響（当初金利のままと比べて）：", schedule::rateSummary(schedule_));
    line("返済方法の比較：", schedule::methodSummary(schedule_));
    comparison_->setText(lines.join(QLatin1Char('\n')));
}

void ScheduleWindow::copy() {
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    QString text;
    if (selected.isEmpty()) {
        text = QString::fromStdString(schedule::delimitedText(schedule_, '\t', "\n"));
    } else {
        // The selected cells by row and column; cells left out of a row's span stay empty.
        std::map<int, std::map<int, QString>> cells;
        std::set<int> columns;
        for (const QModelIndex& index : selected) {
            cells[index.row()][index.column()] = index.data(Qt::UserRole).toString();
            columns.insert(index.column());
        }
        for (const auto& [row, values] : cells) {
            QStringList line;
            for (const int column : columns) {
                const QString value = values.count(column) ? values.at(column) : QString();
                if (column != 0) {
                    line << value;
                    continue;
                }
                // 回 as a number, its mark beside it, as in the whole table's copy.
                const schedule::NumberAndMark split = schedule::numberAndMark(value.toStdString());
                line << QString::fromStdString(split.number) << QString::fromStdString(split.mark);
            }
            text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    QApplication::clipboard()->setText(text);
}

bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ScheduleWindow::save(const QString& path, const QByteArray& bytes) {
    const std::optional<files::WriteFailure> failure = saveFile(path, bytes);
    if (!failure) return true;
    QMessageBox::warning(this, windowTitle(), saveFailureMessage(*failure));
    return false;
}

bool ScheduleWindow::writeCsv(const QString& path) {
    return save(path, QByteArray::fromStdString(schedule::csvFile(quote_.page, schedule_)));
}

void ScheduleWindow::exportCsv() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, qs("CSV形式で保存"), folder + qs("/返済予定表.csv"), qs("CSVファイル (*.csv)"));
    if (!path.isEmpty()) writeCsv(path);
}

QString ScheduleWindow::documentHtml() const {
    QString html = QStringLiteral("<html><body>");
    html += qs("<h3>返済予定表（%1）</h3>").arg(qs(kPageCaptions[page_ == 0 ? 0 : 1]));
    // The conditions, two captions and values a line.
    html += QStringLiteral("<table cellspacing='0' cellpadding='2'>");
    const std::vector<schedule::Condition> lines = schedule::conditionLines(quote_.page, schedule_);
    const std::size_t half = (lines.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        html += QStringLiteral("<tr>");
        for (const std::size_t j : {i, i + half}) {
            if (j >= lines.size()) continue;
            html += QStringLiteral("<td>%1</td><td width='35%'>%2</td>")
                        .arg(QString::fromStdString(lines[j].caption).toHtmlEscaped(),
                             QString::fromStdString(lines[j].value).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p></p>");
    // The column titles in a <thead>, which a printed QTextDocument repeats on every page.
    html += QStringLiteral(
        "<table border='1' cellspacing='0' cellpadding='2' width='100%'>"
        "<thead><tr>");
    for (const std::string& title : schedule::columnTitles(schedule_))
        html += QStringLiteral("<th>%1</th>").arg(QString::fromStdString(title).toHtmlEscaped());
    html += QStringLiteral("</tr></thead><tbody>");
    for (const schedule::TableRow& row : schedule::tableRows(schedule_, yearBasis())) {
        const bool strong = row.kind == RowKind::Year || row.kind == RowKind::Total;
        html += row.kind == RowKind::Bonus        ? QStringLiteral("<tr bgcolor='#FFF4D6'>")
                : row.kind == RowKind::Prepayment ? QStringLiteral("<tr bgcolor='#DDF0DD'>")
                : strong                          ? QStringLiteral("<tr bgcolor='#E4E4E4'>")
                                                  : QStringLiteral("<tr>");
        for (std::size_t c = 0; c < row.shown.size(); ++c) {
            // A subtotal's or the total's name takes the first two columns.
            if (strong && c == 1) continue;
            QString cell = QString::fromStdString(row.shown[c]).toHtmlEscaped();
            if (strong) cell = QStringLiteral("<b>%1</b>").arg(cell);
            html += QStringLiteral("<td align='%1'%2>%3</td>")
                        .arg(c >= 2 ? QStringLiteral("right") : QStringLiteral("left"),
                             strong && c == 0 ? QStringLiteral(" colspan='2'") : QString(), cell);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table><p>%1</p><p>%2</p></body></html>")
                .arg(differenceText(schedule_).toHtmlEscaped(), footnoteText().toHtmlEscaped());
    return html;
}

void ScheduleWindow::print(QPagedPaintDevice* device) {
    QTextDocument document;
    QFont font = this->font();
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setHtml(documentHtml());
    document.print(device);
}

void ScheduleWindow::previewPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { print(static_cast<QPagedPaintDevice*>(p)); });
    preview.exec();
}

void ScheduleWindow::exportPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, qs("PDF形式で保存"), folder + qs("/返済予定表.pdf"), qs("PDFファイル (*.pdf)"));
    if (!path.isEmpty()) writePdf(path);
}

bool ScheduleWindow::writePdf(const QString& path) {
    // Made in memory, then saved as any file is.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("Polvenka"));
        print(&writer);
    }
    return save(path, pdf.data());
}

}  // namespace polvenka::ui

namespace {

polvenka::ui::ScheduleWindow* scheduleWindowOf(QWidget* owner, const polvenka::Quote* quote) {
    using polvenka::ui::ScheduleWindow;
    const int page = quote->page == polvenka::PageKind::Loan ? 0 : 1;
    return owner->findChild<ScheduleWindow*>(ScheduleWindow::nameFor(page),
                                             Qt::FindDirectChildrenOnly);
}

}  // namespace

QWidget* polvenka_show_schedule(QWidget* owner, const polvenka::Quote* quote,
                                const polvenka::ui::ScheduleSetup* setup) {
    using polvenka::ui::ScheduleWindow;
    auto* window = scheduleWindowOf(owner, quote);
    if (window) {
        window->setQuote(*quote);
    } else {
        window = new ScheduleWindow(owner, *quote);
        if (setup) window->applySetup(*setup);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* polvenka_update_schedule(QWidget* owner, const polvenka::Quote* quote,
                                  const polvenka::ui::ScheduleSetup* setup) {
    auto* window = scheduleWindowOf(owner, quote);
    if (!window) return nullptr;
    window->setQuote(*quote);
    if (setup) window->applySetup(*setup);
    return window;
}

void polvenka_schedule_setup(const QWidget* window, polvenka::ui::ScheduleSetup* setup) {
    *setup = static_cast<const polvenka::ui::ScheduleWindow*>(window)->setup();
}
