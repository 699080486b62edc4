#include "ui/schedule/schedule_window.h"

#include <QAccessible>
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
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <set>

#include "app/rule_tables.h"
#include "costs/cost_conditions.h"
#include "pages/loan_page.h"
#include "plan/plan_file.h"
#include "schedule/event_rows.h"
#include "schedule/schedule_comparison.h"
#include "schedule/schedule_sum.h"
#include "schedule/text/event_problem_text.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/text/schedule_table.h"
#include "schedule/year_totals.h"
#include "tax_credit/credit_text.h"
#include "ui/schedule/costs_panel.h"
#include "ui/schedule/events_panel.h"
#include "ui/schedule/saved_file.h"
#include "ui/schedule/schedule_chart.h"
#include "ui/schedule/schedule_model.h"
#include "ui/schedule/schedule_summary.h"
#include "ui/schedule/table_view.h"
#include "ui/shared/entry_line_edit.h"

namespace polvenka::ui {

namespace {

using schedule::RowKind;
using schedule::YearBasis;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString yenText(Money m) { return QString::fromStdString(schedule::formatYen(m)); }

const char* const kPageCaptions[] = {"借入額→返済額", "返済額→借入額"};

const char* const kRules =
    "計算方法：各回の返済額は画面に表示した円単位の額です（返済額の端数を切り捨てにすると、"
    "元利均等の返済額の円未満を切り捨てます）。各回の利息は残高×年利率÷12"
    "（賞与分は÷2）の円未満を切り捨てた額、元金は返済額から利息を引いた額です。毎月分・賞与分"
    "とも最終回で残りの元金を全額返済するので、残高は0円で終わり、元金の合計は借入額に一致します。"
    "最終回より前に残高が0円になる回があれば、その回が最終回です。";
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
    "にします。ただし、その額が次の回の利息以下なら利息を上回る最小の額に、繰上げ返済をしない"
    "場合より利息の総額が増えるなら増えない最小の額（元の返済額まで）にします。"
    "利息に満たない返済の回（元金0円）は期間短縮型では減らせません。"
    "繰り返しの繰上げ返済は、完済後や、残高を超えるなど成り立たなくなった回で打ち切ります。"
    "残高以上の額は一括返済です。";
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

const char* const kCreditRule =
    "住宅ローン控除: 各年の控除額は、年末残高（その年の最後の返済後の残高。初回の返済の前は"
    "借入額）、取得対価、借入限度額のうち最も少ない額×0.7%（100円未満切り捨て）で、入居した年"
    "から控除期間の年数だけ受けます。借入限度額と控除期間は、入居年・新築か既存か・住宅の性能・"
    "世帯ごとの表（行ごとに出典と確認日、成立済みか未成立か）によります。表にない入居年は計算"
    "しません。合計所得金額が2,000万円を超える年は控除がなく、償還期間（初回の毎月返済から"
    "最終回まで）が10年未満なら控除はありません。期間短縮型の繰上げ返済で10年未満になれば、"
    "その年から控除はなくなります。所得税額と課税総所得金額等を入れると、所得税から引ききれ"
    "ない分を、課税総所得金額等の5%（97,500円まで）を上限に住民税から引きます。"
    "実質負担 = 総支払額 − 控除合計。";

// Two loans: a ミックスローン's one credit on the summed balances, a ペアローン's one a borrower.
const char* const kTwoLoansCreditRule =
    "二つのローンでは、ミックスローンの控除は二つのローンの年末残高の合計で一つ計算し、"
    "ペアローンの控除はローンごとにその年末残高と各人の取得対価（持分）で計算して、"
    "控除合計は二つの合計です。";

// The footnote: how the figures are worked out, with the rules of the costs (of one loan or two)
// and the credit in use.
QString footnoteText(const std::vector<costs::Costs>& costs = {costs::Costs{}}, bool credit = false,
                     bool twoLoans = false) {
    QString text = qs(kRules) + qs(kBonusRule) + qs(kYearRule) +
                   QString::fromUtf8(schedule::kRevisedLegend.data(),
                                     static_cast<qsizetype>(schedule::kRevisedLegend.size())) +
                   QLatin1Char('\n') + qs(kPrepaymentRule) + QLatin1Char('\n') + qs(kRateRule) +
                   QLatin1Char('\n') + qs(kEqualPrincipalRule);
    QString costRules;
    std::set<std::string> said;
    for (const costs::Costs& c : costs)
        for (const std::string& rule : costs::costFootnote(c))
            if (said.insert(rule).second) costRules += QString::fromStdString(rule);
    text += QLatin1Char('\n') + costRules;
    if (credit) text += QLatin1Char('\n') + qs(kCreditRule);
    if (credit && twoLoans) text += qs(kTwoLoansCreditRule);
    return text;
}

QString differenceText(const schedule::Schedule& s, const schedule::Plan& page) {
    return QString::fromStdString(schedule::differenceNote(s, page));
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
      table_(new TableView),
      model_(new ScheduleModel(this)),
      chart_(new ScheduleChart),
      chartReadout_(new QLabel),
      difference_(new QLabel),
      events_(new EventsPanel([] { QApplication::beep(); })),
      costs_(new CostsPanel([] { QApplication::beep(); })),
      credit_(new CreditPanel([] { QApplication::beep(); })),
      eventProblem_(new QLabel),
      figures_(new SummaryFigures),
      comparisons_(new ComparisonTables) {
    setObjectName(nameFor(page_));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs("返済予定表 - %1").arg(qs(kPageCaptions[page_])));

    QHBoxLayout* dateControls = makeDateControls(defaultDates());
    QWidget* conditions = makeConditions();
    QHBoxLayout* actions = makeActions();
    makeTable();
    QWidget* rules = makeRules();
    QWidget* details = makeDetails();
    arrange(dateControls, conditions, actions, rules, details);

    connect(events_, &EventsPanel::changed, this, &ScheduleWindow::rebuild);
    connect(costs_, &CostsPanel::changed, this, &ScheduleWindow::rebuild);
    connect(credit_, &CreditPanel::changed, this, &ScheduleWindow::rebuild);
    connect(startYear_, &QSpinBox::valueChanged, this, &ScheduleWindow::datesChanged);
    connect(startMonth_, &QSpinBox::valueChanged, this, &ScheduleWindow::datesChanged);
    for (QComboBox* box : bonusMonths_)
        connect(box, &QComboBox::currentIndexChanged, this, &ScheduleWindow::datesChanged);
    connect(yearBasis_, &QComboBox::currentIndexChanged, this, &ScheduleWindow::rebuild);
    connect(loanPart_, &QComboBox::currentIndexChanged, this, [this] {
        switchPanels();
        rebuild();
    });

    // A 1366×768 screen holds it whole, the table taking what the rest leaves.
    QSize size(1280, 700);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
    showSecondLoanControls();
    rebuild();
}

QHBoxLayout* ScheduleWindow::makeDateControls(const schedule::Dates& dates) {
    startYear_->setObjectName(QStringLiteral("startYear"));
    startYear_->setAccessibleName(qs("返済開始の年"));
    startYear_->setRange(1900, 9999);
    startYear_->setValue(dates.start.year);
    startMonth_->setObjectName(QStringLiteral("startMonth"));
    startMonth_->setAccessibleName(qs("返済開始の月"));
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
        box->setAccessibleName(qs(i == 0 ? "賞与月（1回目）" : "賞与月（2回目）"));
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
    yearBasis_->setAccessibleName(qs("小計の区切り"));
    yearBasis_->addItem(qs("暦年ごと (1月〜12月)"), int(YearBasis::Calendar));
    yearBasis_->addItem(qs("返済年ごと"), int(YearBasis::Repayment));
    yearBasis_->setToolTip(qs("年ごとの小計とグラフの年の区切りを選びます。"));
    auto* basisCaption = new QLabel(qs("小計"));
    basisCaption->setBuddy(yearBasis_);
    controls->addWidget(basisCaption);
    controls->addWidget(yearBasis_);
    // A plan of two loans: which one the table, the chart and the totals show. Hidden for one.
    controls->addSpacing(16);
    loanPart_ = new QComboBox;
    loanPart_->setObjectName(QStringLiteral("loanPart"));
    loanPart_->setAccessibleName(qs("表示するローン"));
    loanPart_->addItems({qs("合計"), qs("ローン1"), qs("ローン2")});
    loanPart_->setToolTip(
        qs("二つのローンの合計か、一方だけかを選びます。ローン2を表示すると、繰上げ返済・"
           "金利・諸費用（ペアローンでは住宅ローン控除も）はローン2のものを編集します。"));
    auto* partCaption = new QLabel(qs("表示"));
    partCaption->setObjectName(QStringLiteral("loanPartCaption"));
    partCaption->setBuddy(loanPart_);
    controls->addWidget(partCaption);
    controls->addWidget(loanPart_);
    partCaption->setVisible(false);
    loanPart_->setVisible(false);
    controls->addStretch();
    return controls;
}

namespace {

// The conditions, whole where the window has room. Given rows to keep, it may be lower than its
// lines by the rows after them, which then scroll: the sum of two loans with costs on a small
// screen. Always as wide as its lines, with room for the scroll bar, so that nothing is clipped.
class ConditionsArea : public QScrollArea {
  public:
    int keptRows = 0;  // 0: every row stays in sight

    QSize sizeHint() const override { return withFrame(widget()->sizeHint()); }
    QSize minimumSizeHint() const override {
        QSize least = widget()->minimumSizeHint();
        auto* grid = static_cast<QGridLayout*>(widget()->layout());
        if (keptRows > 0 && keptRows < grid->rowCount()) {
            const QMargins margins = grid->contentsMargins();
            int height = margins.top() + margins.bottom();
            for (int r = 0; r < keptRows; ++r) {
                int row = 0;
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (QLayoutItem* item = grid->itemAtPosition(r, c); item && !item->isEmpty())
                        row = std::max(row, item->minimumSize().height());
                height += row + (r > 0 ? grid->verticalSpacing() : 0);
            }
            least.setHeight(std::min(least.height(), height));
        }
        return withFrame(least);
    }

  protected:
    // Where rows are out of sight the keyboard reaches the area, to scroll them with the arrow
    // keys; elsewhere it is no stop of the Tab key.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        const bool hides = widget() && widget()->minimumSizeHint().height() > viewport()->height();
        setFocusPolicy(hides ? Qt::StrongFocus : Qt::NoFocus);
    }

  private:
    QSize withFrame(QSize content) const {
        const int frame = 2 * frameWidth();
        return {content.width() + frame +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                content.height() + frame};
    }
};

}  // namespace

QWidget* ScheduleWindow::makeConditions() {
    // Which loan this is: captions and values in four pairs of columns, kept at the left.
    auto* box = new QGroupBox(qs("借入条件"));
    box->setObjectName(QStringLiteral("conditions"));
    conditionsBox_ = box;
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("conditionLines"));
    lines->setAccessibleName(qs("借入条件"));
    auto* area = new ConditionsArea;
    area->setObjectName(QStringLiteral("conditionsArea"));
    area->setAccessibleName(qs("借入条件"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(lines);
    // The group box's own look behind the lines.
    area->viewport()->setAutoFillBackground(false);
    lines->setAutoFillBackground(false);
    conditionsArea_ = area;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(area);
    conditions_ = new QGridLayout(lines);
    conditions_->setContentsMargins(0, 0, 0, 0);
    conditions_->setHorizontalSpacing(12);
    conditions_->setVerticalSpacing(2);
    conditions_->setColumnStretch(8, 1);
    return box;
}

QHBoxLayout* ScheduleWindow::makeActions() {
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
    // Why the events were refused, always in this place: showing it moves nothing.
    eventProblem_->setObjectName(QStringLiteral("eventProblem"));
    eventProblem_->setAccessibleName(qs("繰上げ返済・金利・諸費用・控除の入力の問題"));
    eventProblem_->setTextFormat(Qt::PlainText);
    eventProblem_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    eventProblem_->setFixedHeight(fontMetrics().height() + 4);
    {
        QPalette warning = eventProblem_->palette();
        warning.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
        eventProblem_->setPalette(warning);
    }
    buttons->addSpacing(8);
    buttons->addWidget(eventProblem_, 1);
    rulesButton_ = new QToolButton;
    rulesButton_->setObjectName(QStringLiteral("rulesButton"));
    rulesButton_->setText(qs("計算方法"));
    rulesButton_->setToolTip(qs("表の計算方法の説明を表示します。"));
    rulesButton_->setCheckable(true);
    rulesButton_->setArrowType(Qt::RightArrow);
    rulesButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rulesButton_->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(rulesButton_);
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
    return buttons;
}

void ScheduleWindow::makeTable() {
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(qs("返済予定表"));
    table_->setAccessibleDescription(
        qs("矢印キーでセルを移ります。年ごとの小計の行でEnterキーを押すと、その年の明細を"
           "折りたたみ・展開します。"));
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
    const auto toggle = [this](const QModelIndex& index) {
        if (!index.isValid() || model_->kind(index.row()) != RowKind::Year) return;
        const int row = index.row();
        // The year a subtotal row closes: count the subtotal rows above it.
        int year = 0;
        for (int r = 0; r < row; ++r) year += model_->kind(r) == RowKind::Year;
        model_->toggleYear(year);
        // The subtotal row stays the current one, wherever the fold moved it.
        for (int r = 0, seen = 0; r < model_->rowCount(); ++r)
            if (model_->kind(r) == RowKind::Year && seen++ == year) {
                table_->setCurrentIndex(model_->index(r, 0));
                break;
            }
    };
    connect(table_, &QTableView::clicked, this, [toggle](const QModelIndex& index) {
        if (index.column() == 0) toggle(index);
    });
    connect(table_, &QTableView::activated, this, toggle);
    // The view would copy only its current cell.
    table_->installEventFilter(this);
}

QWidget* ScheduleWindow::makeRules() {
    auto* rules = new QLabel(footnoteText());
    footnote_ = rules;
    rules->setObjectName(QStringLiteral("footnote"));
    rules->setAccessibleName(qs("計算方法"));
    rules->setWordWrap(true);
    rules->setTextFormat(Qt::PlainText);
    rules->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rules->setFocusPolicy(Qt::StrongFocus);
    // The rules in full, opened from the 計算方法 button, scrolling where the window is low.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("rulesArea"));
    area->setWidget(rules);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::StyledPanel);
    area->setMaximumHeight(fontMetrics().lineSpacing() * 9);
    area->setFocusPolicy(Qt::NoFocus);
    area->hide();
    connect(rulesButton_, &QToolButton::toggled, this, [this, area](bool open) {
        area->setVisible(open);
        rulesButton_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return area;
}

QWidget* ScheduleWindow::makeDetails() {
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setAccessibleName(qs("年ごとのグラフ"));
    // High enough for every title to stand whole: the rate axis's upright beside it, the
    // year axis's below the labels and above the legend.
    chart_->setMinimumHeight(260);
    // Its legend whole: five entries side by side, of one loan or of two.
    chart_->setMinimumWidth(
        std::max(fontMetrics().horizontalAdvance(qs("元金利息残高繰上げ返済なしの残高金利")),
                 fontMetrics().horizontalAdvance(qs("元金利息ローン1の残高ローン2の残高金利"))) +
        5 * 6 * fontMetrics().averageCharWidth());
    chartReadout_->setObjectName(QStringLiteral("chartReadout"));
    chartReadout_->setTextFormat(Qt::PlainText);
    chartReadout_->setWordWrap(true);
    chartReadout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(chart_, &ScheduleChart::readoutChanged, this, [this](const QString& text) {
        chartReadout_->setText(text);
        const QString note = chart_->seriesNote();
        chart_->setAccessibleDescription(note.isEmpty() ? text : note + QLatin1Char(' ') + text);
    });
    auto* chartPage = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chart_, 1);
    chartLayout->addWidget(chartReadout_);

    // The totals and what they are, then the comparisons.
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
    totals->setColumnStretch(4, 1);
    difference_->setObjectName(QStringLiteral("difference"));
    difference_->setTextFormat(Qt::PlainText);
    difference_->setWordWrap(true);
    // 諸費用, 総支払額, 実質年率 and the tax credit, one caption and figure a line.
    costTotals_ = new QGridLayout;
    costTotals_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    creditNotes_ = new QLabel;
    creditNotes_->setObjectName(QStringLiteral("creditNotes"));
    creditNotes_->setAccessibleName(qs("住宅ローン控除の注記"));
    creditNotes_->setTextFormat(Qt::PlainText);
    creditNotes_->setWordWrap(true);
    creditNotes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // For the sum of two loans: each loan's totals beside the sum's.
    loanTotalsBox_ = new QGroupBox(qs("ローンごとの合計"));
    loanTotalsBox_->setObjectName(QStringLiteral("loanTotals"));
    loanTotalsBox_->setAccessibleName(qs("ローン1・ローン2・合計の合計額"));
    loanTotals_ = new QGridLayout(loanTotalsBox_);
    loanTotals_->setVerticalSpacing(2);
    loanTotals_->setHorizontalSpacing(16);
    loanTotalsBox_->hide();
    auto* figuresPage = new QWidget;
    auto* figuresLayout = new QVBoxLayout(figuresPage);
    figuresLayout->addLayout(totals);
    figuresLayout->addWidget(loanTotalsBox_);
    figuresLayout->addWidget(difference_);
    figuresLayout->addLayout(costTotals_);
    figuresLayout->addWidget(creditNotes_);
    figuresLayout->addWidget(comparisons_);
    auto* scroll = new QScrollArea;
    scroll->setWidget(figuresPage);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);

    details_ = new QTabWidget;
    details_->setObjectName(QStringLiteral("details"));
    details_->setAccessibleName(qs("グラフと合計・比較"));
    details_->addTab(chartPage, qs("グラフ"));
    details_->addTab(scroll, qs("合計と比較"));
    details_->tabBar()->setAccessibleName(qs("グラフと合計・比較の切り替え"));
    return details_;
}

QWidget* ScheduleWindow::makePlanTabs() {
    // What happens to the loan, what it costs, and the tax credit: one page each, in the room
    // the events took, so that the schedule keeps its height.
    costs_->setObjectName(QStringLiteral("costs"));
    credit_->setObjectName(QStringLiteral("credit"));
    planTabs_ = new QTabWidget;
    planTabs_->setObjectName(QStringLiteral("planTabs"));
    planTabs_->setAccessibleName(qs("繰上げ返済・金利、諸費用、住宅ローン控除"));
    planTabs_->addTab(events_, qs("繰上げ返済・金利"));
    planTabs_->addTab(costs_, qs("諸費用"));
    planTabs_->addTab(credit_, qs("住宅ローン控除"));
    planTabs_->tabBar()->setAccessibleName(
        qs("繰上げ返済・金利、諸費用、住宅ローン控除の切り替え"));
    planTabs_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return planTabs_;
}

void ScheduleWindow::arrange(QHBoxLayout* dateControls, QWidget* conditions, QHBoxLayout* actions,
                             QWidget* rules, QWidget* details) {
    events_->setObjectName(QStringLiteral("events"));
    figures_->setObjectName(QStringLiteral("figures"));
    comparisons_->setObjectName(QStringLiteral("comparisons"));
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(table_);
    splitter->addWidget(details);
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 4);
    auto* layout = new QVBoxLayout(this);
    // Adding a second loan beside the dates; its boxes, while there is one, beside the tabs of
    // the panels that edit it, in room the tabs leave: no row of their own, so that two loans
    // keep the table's height as one does.
    QWidget* secondLoan = makeSecondLoan();
    dateControls->insertWidget(dateControls->count() - 1, addSecond_);
    dateControls->insertWidget(dateControls->count() - 1, removeSecond_);
    layout->addLayout(dateControls);
    layout->addWidget(conditions);
    layout->addWidget(makePlanTabs());
    planTabs_->setCornerWidget(secondLoan, Qt::TopRightCorner);
    layout->addLayout(actions);
    layout->addWidget(rules);
    layout->addWidget(figures_);
    layout->addWidget(splitter, 1);

    // Tab goes through the window as it reads: top to bottom, left to right.
    QList<QWidget*> order{startYear_, startMonth_, bonusMonths_[0], bonusMonths_[1], yearBasis_,
                          loanPart_,  addSecond_,  removeSecond_,   secondKind_};
    for (QLineEdit* box : secondEntries_) order << box;
    order << planTabs_->tabBar();
    for (const char* name : {"method",
                             "paymentRounding",
                             "paymentRules",
                             "unpaidInterest",
                             "prepayments",
                             "addPrepayment",
                             "removePrepayment",
                             "rateChanges",
                             "addRateChange",
                             "removeRateChange",
                             "fee",
                             "feePercent",
                             "feeAmount",
                             "guarantee",
                             "guaranteeAmount",
                             "guaranteeRate",
                             "insuranceRate",
                             "insuranceFrom",
                             "insuranceTo",
                             "stampTax",
                             "registrationTax",
                             "scrivener",
                             "otherCosts",
                             "costPayment",
                             "taxCredit",
                             "moveInYear",
                             "moveInMonth",
                             "home",
                             "performance",
                             "family",
                             "price",
                             "income",
                             "incomeTax",
                             "taxableIncome",
                             "expandButton",
                             "foldButton",
                             "rulesButton",
                             "copyButton",
                             "csvButton",
                             "printButton",
                             "pdfButton",
                             "footnote"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) order << w;
    order << table_ << details_->tabBar() << chart_ << comparisons_->prepayments()
          << comparisons_->rateChanges() << comparisons_->methods();
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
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
    ScheduleSetup setup{
        {{startYear_->value(), startMonth_->value()},
         {bonusMonths_[0]->currentData().toInt(), bonusMonths_[1]->currentData().toInt()}},
        yearBasis(),
        firstRows_,
        firstCosts_,
        firstCredit_,
        second_};
    // What the panels hold is the loan's they edit; the rest was kept when they changed hands.
    (panelsOf_ == 2 && setup.second ? setup.second->rows : setup.rows) = events_->rows();
    (panelsOf_ == 2 && setup.second ? setup.second->costs : setup.costs) = costs_->costs();
    (creditOf_ == 2 && setup.second ? setup.second->taxCredit : setup.taxCredit) =
        credit_->inputs();
    if (setup.second) {
        setup.second->kind =
            secondKind_->currentIndex() == 1 ? plan::LoanKind::Pair : plan::LoanKind::Mix;
        for (std::size_t i = 0; i < 4; ++i)
            setup.second->entries[i] = secondEntries_[i]->text().toStdString();
        // A ミックスローン has one credit, the plan's.
        if (setup.second->kind == plan::LoanKind::Mix) setup.second->taxCredit.reset();
    }
    return setup;
}

void ScheduleWindow::applySetup(const ScheduleSetup& setup) {
    {
        const QSignalBlocker quietBasis(yearBasis_), quietEvents(events_), quietCosts(costs_),
            quietCredit(credit_), quietPart(loanPart_), quietKind(secondKind_);
        yearBasis_->setCurrentIndex(setup.yearBasis == YearBasis::Repayment ? 1 : 0);
        firstRows_ = setup.rows;
        firstCosts_ = setup.costs;
        firstCredit_ = setup.taxCredit;
        panelsOf_ = creditOf_ = 1;
        events_->setRows(setup.rows);
        costs_->setCosts(setup.costs);
        credit_->setInputs(setup.taxCredit);
        second_ = setup.second;
        loanPart_->setCurrentIndex(0);
        if (second_) {
            secondKind_->setCurrentIndex(second_->kind == plan::LoanKind::Pair ? 1 : 0);
            for (std::size_t i = 0; i < 4; ++i) {
                const QSignalBlocker quietBox(secondEntries_[i]);
                secondEntries_[i]->setText(QString::fromStdString(second_->entries[i]));
            }
        }
        showSecondLoanControls();
        nameTabs();
    }
    setDates(setup.dates);
}

QWidget* ScheduleWindow::makeSecondLoan() {
    // ミックスローン or ペアローン: a second loan in the same months, planned here: its kind and
    // its four boxes beside the panels' tabs, where its rows, costs and credit are edited when
    // ローン2 is on show. The buttons that add and remove it stand by the dates.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("secondLoan"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    addSecond_ = new QPushButton(qs("2本目のローンを追加"));
    addSecond_->setObjectName(QStringLiteral("addSecondLoan"));
    addSecond_->setAccessibleName(qs("2本目のローンを追加"));
    addSecond_->setToolTip(
        qs("ミックスローン（一人で二つのローン）かペアローン（二人がそれぞれ借りる）の"
           "2本目のローンを加えます。"));
    addSecond_->setAutoDefault(false);
    connect(addSecond_, &QPushButton::clicked, this, &ScheduleWindow::addSecondLoan);
    removeSecond_ = new QPushButton(qs("2本目を削除"));
    removeSecond_->setObjectName(QStringLiteral("removeSecondLoan"));
    removeSecond_->setAccessibleName(qs("2本目のローンを削除"));
    removeSecond_->setAutoDefault(false);
    connect(removeSecond_, &QPushButton::clicked, this, &ScheduleWindow::removeSecondLoan);
    secondBox_ = row;
    auto* fields = layout;
    secondKind_ = new QComboBox;
    secondKind_->setObjectName(QStringLiteral("secondLoanKind"));
    secondKind_->setAccessibleName(qs("2本目のローンの種類"));
    secondKind_->addItems({qs("ミックスローン"), qs("ペアローン")});
    auto* kindCaption = new QLabel(qs("ローン2"));
    kindCaption->setBuddy(secondKind_);
    fields->addWidget(kindCaption);
    fields->addWidget(secondKind_);
    connect(secondKind_, &QComboBox::currentIndexChanged, this, [this] {
        switchPanels();
        rebuild();
    });
    // The loan page's four boxes, with its typing rules and its short captions; an amount box
    // as wide as the largest amount, 99,999,999,999.
    const struct {
        const char* name;
        const char* caption;
        const char* accessible;
        const char* unit;
        EntryKind kind;
    } entries[] = {
        {"secondLoanAmount", "借入額", "ローン2の借入額", "円", EntryKind::Amount},
        {"secondLoanBonus", "内、賞与", "ローン2のうちボーナス分", "円", EntryKind::Amount},
        {"secondLoanYears", "期間", "ローン2の返済期間", "年", EntryKind::Years},
        {"secondLoanRate", "利率", "ローン2の年利率", "%", EntryKind::Rate}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* edit = new EntryLineEdit(
            entries[i].kind, [] { QApplication::beep(); }, nullptr);
        edit->setObjectName(QLatin1String(entries[i].name));
        edit->setAccessibleName(qs(entries[i].accessible));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(fontMetrics().averageCharWidth() *
                              (entries[i].kind == EntryKind::Amount ? 15 : 7));
        auto* caption = new QLabel(qs(entries[i].caption));
        caption->setBuddy(edit);
        fields->addSpacing(8);
        fields->addWidget(caption);
        fields->addWidget(edit);
        fields->addWidget(new QLabel(qs(entries[i].unit)));
        secondEntries_[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &ScheduleWindow::rebuild);
    }
    layout->addStretch();
    return row;
}

void ScheduleWindow::showSecondLoanControls() {
    const bool two = second_.has_value();
    addSecond_->setVisible(!two);
    secondBox_->setVisible(two);
    removeSecond_->setVisible(two);
    loanPart_->setVisible(two);
    findChild<QLabel*>(QStringLiteral("loanPartCaption"))->setVisible(two);
}

void ScheduleWindow::addSecondLoan() {
    if (second_) return;
    // A new loan of the same term, its amount and rate to be typed.
    SecondLoanSetup second;
    second.entries = {"", "", std::to_string(quote_.years), ""};
    second_ = second;
    {
        const QSignalBlocker quietKind(secondKind_);
        secondKind_->setCurrentIndex(0);
        for (std::size_t i = 0; i < 4; ++i) {
            const QSignalBlocker quietBox(secondEntries_[i]);
            secondEntries_[i]->setText(QString::fromStdString(second.entries[i]));
        }
    }
    showSecondLoanControls();
    nameTabs();
    secondKind_->setFocus();
    rebuild();
}

void ScheduleWindow::removeSecondLoan() {
    if (!second_) return;
    {
        // The panels go back to ローン1's before the second loan goes.
        const QSignalBlocker quietPart(loanPart_);
        loanPart_->setCurrentIndex(0);
        switchPanels();
    }
    second_.reset();
    showSecondLoanControls();
    nameTabs();
    addSecond_->setFocus();
    rebuild();
}

void ScheduleWindow::switchPanels() {
    const ScheduleSetup held = setup();
    firstRows_ = held.rows;
    firstCosts_ = held.costs;
    firstCredit_ = held.taxCredit;
    second_ = held.second;
    const bool two = second_ && loanPart_->currentIndex() == 2;
    panelsOf_ = two ? 2 : 1;
    creditOf_ = two && second_->kind == plan::LoanKind::Pair ? 2 : 1;
    const QSignalBlocker quietEvents(events_), quietCosts(costs_), quietCredit(credit_);
    events_->setRows(panelsOf_ == 2 ? second_->rows : firstRows_);
    costs_->setCosts(panelsOf_ == 2 ? second_->costs : firstCosts_);
    credit_->setInputs(creditOf_ == 2 ? second_->taxCredit : firstCredit_);
    nameTabs();
}

void ScheduleWindow::nameTabs() {
    // With two loans, whose the panels are; a ミックスローン's credit is the plan's.
    const auto of = [this](int loan) {
        return !second_ ? QString() : qs("（ローン%1）").arg(loan);
    };
    const bool pair = second_ && secondKind_->currentIndex() == 1;
    planTabs_->setTabText(0, qs("繰上げ返済・金利") + of(panelsOf_));
    planTabs_->setTabText(1, qs("諸費用") + of(panelsOf_));
    planTabs_->setTabText(2, qs("住宅ローン控除") + (pair ? of(creditOf_) : QString()));
}

const plan::Figures& ScheduleWindow::onShow() const {
    if (!secondFigures_ || !sumFigures_) return shown_;
    const int part = loanPart_->currentIndex();
    return part == 0 ? *sumFigures_ : part == 2 ? *secondFigures_ : shown_;
}

bool ScheduleWindow::showsSum() const { return sumFigures_ && loanPart_->currentIndex() == 0; }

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
    const schedule::Dates dates{
        {startYear_->value(), startMonth_->value()},
        {bonusMonths_[0]->currentData().toInt(), bonusMonths_[1]->currentData().toInt()}};
    // Moving in is most often the month the loan is made, the month before the first
    // instalment, until one is chosen: part of the setup told below.
    credit_->suggestMoveIn(dates.start.month == 1
                               ? schedule::YearMonth{dates.start.year - 1, 12}
                               : schedule::YearMonth{dates.start.year, dates.start.month - 1});
    emit setupChanged();
    events_->setStart(dates.start);
    // The plan's figures with the events, costs and credit as the window holds them; where they
    // are refused, the reason in the one place for it, and the figures as they were, or those of
    // the loan alone where nothing of it is on show yet. A move-in year the table lacks refuses
    // the credit alone.
    const ScheduleSetup held = setup();
    const schedule::EventRows& eventRows = held.rows;
    const schedule::ReadEvents read = schedule::readEvents(eventRows, quote_.years * 12);
    // A ミックスローン's one credit is on the summed balances: the first loan is reckoned
    // without it, as a plan's part is.
    const bool mix = held.second && held.second->kind == plan::LoanKind::Mix;
    QString problem;
    plan::Evaluation evaluation;
    if (!read.events) {
        problem = QString::fromStdString(schedule::eventProblemJapanese(read.problem));
    } else if (problem = panelsOf_ == 1 ? costs_->problem() : QString(); problem.isEmpty()) {
        plan::Choices choices{dates, &read, &eventRows, held.costs,
                              mix ? std::nullopt : held.taxCredit};
        evaluation = app::evaluateInstalled(quote_, choices);
        if (!evaluation.figures && evaluation.problem.kind == plan::FileProblem::Kind::TaxCredit) {
            problem = QString::fromStdString(
                tax_credit::creditRefusalJapanese(evaluation.problem.credit));
            choices.taxCredit.reset();
            evaluation = app::evaluateInstalled(quote_, choices);
        }
        if (!evaluation.figures)
            problem =
                QString::fromStdString(plan::reason(evaluation.problem, plan::Language::Japanese));
    }
    // The second loan by the same rules, as a plan of its own: the loan page's calculation on
    // its boxes, then its figures with its rows, costs and (a ペアローン's) credit; then the two
    // as the plan's figures, as the command line has them.
    std::optional<plan::Figures> secondFigures, sumFigures;
    if (held.second && problem.isEmpty()) {
        const SecondLoanSetup& two = *held.second;
        LoanFields fields;
        fields.txtMoney = two.entries[0];
        fields.txtMoneyB = two.entries[1];
        fields.txtYear = two.entries[2];
        fields.txtRate = two.entries[3];
        const Answer answer = LoanPage::calculate(fields);
        plan::Evaluation secondEvaluation;
        if (!answer.quote) {
            secondEvaluation.problem.kind = plan::FileProblem::Kind::Page;
            secondEvaluation.problem.refusal = answer.refusal;
        } else {
            const schedule::ReadEvents secondRead =
                schedule::readEvents(two.rows, answer.quote->years * 12);
            if (!secondRead.events) {
                problem =
                    QString::fromStdString(schedule::eventProblemJapanese(secondRead.problem));
            } else if (problem = panelsOf_ == 2 ? costs_->problem() : QString();
                       problem.isEmpty()) {
                secondEvaluation = app::evaluateInstalled(
                    *answer.quote,
                    {dates, &secondRead, &two.rows, two.costs,
                     two.kind == plan::LoanKind::Pair ? two.taxCredit : std::nullopt});
            }
        }
        if (secondEvaluation.figures)
            secondFigures = std::move(*secondEvaluation.figures);
        else if (problem.isEmpty())
            problem = QString::fromStdString(
                plan::reason(secondEvaluation.problem, plan::Language::Japanese));
        if (!problem.isEmpty()) problem = qs("ローン2: ") + problem;
    }
    if (evaluation.figures && secondFigures) {
        const std::optional<tax_credit::CreditInputs> mixCredit =
            mix ? held.taxCredit : std::nullopt;
        plan::Evaluation both = app::evaluateInstalled(*evaluation.figures, *secondFigures,
                                                       held.second->kind, mixCredit);
        // As for one loan: a move-in year the table lacks refuses the credit alone.
        if (!both.figures && both.problem.kind == plan::FileProblem::Kind::TaxCredit) {
            problem =
                QString::fromStdString(tax_credit::creditRefusalJapanese(both.problem.credit));
            both = app::evaluateInstalled(*evaluation.figures, *secondFigures, held.second->kind,
                                          std::nullopt);
        }
        if (both.figures)
            sumFigures = std::move(*both.figures);
        else if (problem.isEmpty())
            problem = QString::fromStdString(plan::reason(both.problem, plan::Language::Japanese));
        // Two loans are shown together or not at all.
        if (!sumFigures) secondFigures.reset();
    }
    if (!problem.isEmpty()) {
        refuseEvents(problem.toStdString());
    } else {
        eventProblem_->clear();
        eventProblem_->setToolTip(QString());
    }
    if (!evaluation.figures) {
        if (anyShown_ && shown_.quote == quote_) return;
        schedule::ReadEvents none;
        none.events = schedule::Events{};
        const schedule::EventRows noRows;
        evaluation = app::evaluateInstalled(quote_, {dates, &none, &noRows, {}, std::nullopt});
        if (!evaluation.figures) return;  // the quote is a page's accepted results: not reached
    }
    lastBonusMonths_[0] = dates.bonusMonths[0];
    lastBonusMonths_[1] = dates.bonusMonths[1];
    shown_ = std::move(*evaluation.figures);
    anyShown_ = true;
    secondFigures_ = std::move(secondFigures);
    sumFigures_ = std::move(sumFigures);
    first_ = shown_.schedule;
    schedule_ = onShow().schedule;
    // The second loan at the same dates, and the one chosen; nothing compared with a sum, which
    // has no events of its own.
    secondSchedule_.reset();
    if (secondFigures_) secondSchedule_ = secondFigures_->schedule;
    const bool sum = showsSum();
    // Each schedule compared with is drawn up once, for the chart, the figures and the tables.
    const Comparisons comparisons = sum ? Comparisons{} : Comparisons::of(schedule_);
    model_->setSchedule(schedule_, yearBasis());
    chart_->setSchedule(schedule_, yearBasis(), comparisons.plain(), sum ? &first_ : nullptr);
    fitLeadingColumns();
    showConditions();
    showTotals(comparisons);
    showCostsAndCredit();
}

namespace {

// Two loans' conditions as a table: the captions of either in the order they come, the first's
// first, each one where it follows the caption before it.
std::vector<std::string> captionsOfBoth(const std::vector<schedule::Condition>& first,
                                        const std::vector<schedule::Condition>& second) {
    std::vector<std::string> captions;
    for (const schedule::Condition& c : first) captions.push_back(c.caption);
    auto at = captions.begin();
    for (const schedule::Condition& c : second) {
        const auto found = std::find(captions.begin(), captions.end(), c.caption);
        at = found != captions.end() ? found + 1 : captions.insert(at, c.caption) + 1;
    }
    return captions;
}

}  // namespace

void ScheduleWindow::showConditions() {
    const bool sum = showsSum();
    const bool second = secondSchedule_ && loanPart_->currentIndex() == 2;
    conditionsBox_->setTitle(
        !secondSchedule_ ? qs("借入条件")
        : sum            ? qs("借入条件（ローン1・ローン2）")
              : qs("借入条件（%1）").arg(second ? qs("ローン2") : qs("ローン1")));
    // Every label is made once and kept at its place in the grid; those not needed are hidden.
    // Only what changes is touched: each label shown or hidden lays the window out anew.
    std::set<QWidget*> used;
    int lastColumn = 0;
    const auto place = [&](int row, int column, const QString& text, const QString& name,
                           const QString& accessible) {
        QLayoutItem* item = conditions_->itemAtPosition(row, column);
        auto* label = item ? static_cast<QLabel*>(item->widget()) : nullptr;
        if (!label) {
            label = new QLabel;
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            conditions_->addWidget(label, row, column);
        }
        if (label->objectName() != name) label->setObjectName(name);
        if (label->text() != text) label->setText(text);
        if (label->accessibleName() != accessible) label->setAccessibleName(accessible);
        if (label->isHidden()) label->show();
        used.insert(label);
        lastColumn = std::max(lastColumn, column);
    };
    // Lines as captions and values in four pairs of columns, from the row given down.
    const auto inPairs = [&](const std::vector<schedule::Condition>& lines, int firstRow,
                             std::size_t leastRows, const char* names) {
        const std::size_t rows = std::max(leastRows, (lines.size() + 3) / 4);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const int row = firstRow + static_cast<int>(n % rows);
            const int column = static_cast<int>(n / rows) * 2;
            const QString caption = QString::fromStdString(lines[n].caption);
            const QString value = QString::fromStdString(lines[n].value);
            // Named by the line it shows: condition3 is the fourth line, costCondition0 the
            // first of the costs.
            place(row, column, caption, QStringLiteral("%1Caption%2").arg(names).arg(n), caption);
            place(row, column + 1, value, QStringLiteral("%1%2").arg(names).arg(n),
                  caption + QLatin1Char(' ') + value);
        }
        return firstRow + static_cast<int>(lines.empty() ? 0 : rows);
    };
    if (sum) {
        // Both loans, a row each under one row of captions, then each loan's costs.
        const std::vector<schedule::Condition> lines[2] = {
            schedule::conditionLines(quote_.page, first_),
            schedule::conditionLines(PageKind::Loan, *secondSchedule_)};
        const std::vector<std::string> captions = captionsOfBoth(lines[0], lines[1]);
        for (std::size_t c = 0; c < captions.size(); ++c) {
            const QString caption = QString::fromStdString(captions[c]);
            place(0, static_cast<int>(c) + 1, caption, QStringLiteral("conditionCaption%1").arg(c),
                  caption);
        }
        for (int loan = 0; loan < 2; ++loan) {
            const QString name = qs("ローン%1").arg(loan + 1);
            place(loan + 1, 0, name, QStringLiteral("conditionLoan%1").arg(loan + 1), name);
            for (std::size_t c = 0; c < captions.size(); ++c) {
                const auto line = std::find_if(
                    lines[loan].begin(), lines[loan].end(),
                    [&](const schedule::Condition& l) { return l.caption == captions[c]; });
                // A level payment rounded to the nearest yen, the page's, has no line of its own.
                const QString value = line != lines[loan].end()
                                          ? QString::fromStdString(line->value)
                                      : captions[c] == "返済額の端数" ? qs("四捨五入")
                                                                      : QString();
                place(loan + 1, static_cast<int>(c) + 1, value,
                      QStringLiteral("loan%1Condition%2").arg(loan + 1).arg(c),
                      name + QLatin1Char(' ') + QString::fromStdString(captions[c]) +
                          QLatin1Char(' ') + (value.isEmpty() ? qs("なし") : value));
            }
        }
        // Each loan's costs under its row, in pairs across the same columns.
        const std::size_t pairs = std::max<std::size_t>(1, captions.size() / 2);
        int row = 3;
        for (int loan = 0; loan < 2; ++loan) {
            const std::vector<schedule::Condition>& costLines =
                sumFigures_->loans[std::size_t(loan)].costConditions;
            const QString name = qs("ローン%1").arg(loan + 1);
            for (std::size_t n = 0; n < costLines.size(); ++n) {
                if (n % pairs == 0) {
                    if (n == 0)
                        place(row, 0, name + qs(" 諸費用"),
                              QStringLiteral("costConditionLoan%1").arg(loan + 1),
                              name + qs(" 諸費用"));
                    ++row;
                }
                const int column = 1 + static_cast<int>(n % pairs) * 2;
                const QString caption = QString::fromStdString(costLines[n].caption);
                const QString value = QString::fromStdString(costLines[n].value);
                place(row - 1, column, caption,
                      QStringLiteral("loan%1CostConditionCaption%2").arg(loan + 1).arg(n), caption);
                place(row - 1, column + 1, value,
                      QStringLiteral("loan%1CostCondition%2").arg(loan + 1).arg(n),
                      name + QLatin1Char(' ') + caption + QLatin1Char(' ') + value);
            }
        }
    } else {
        // Of the page's loan, or the second loan's where it is the one on show: three lines in
        // each pair of columns; the costs block below them, in lines of four pairs.
        const int nextRow =
            inPairs(second ? schedule::conditionLines(PageKind::Loan, *secondSchedule_)
                           : schedule::conditionLines(quote_.page, first_),
                    0, 3, "condition");
        inPairs(onShow().costConditions, nextRow, 0, "costCondition");
    }
    for (int c = 0; c < conditions_->columnCount(); ++c)
        conditions_->setColumnStretch(c, c == lastColumn + 1 ? 1 : 0);
    if (conditions_->columnCount() <= lastColumn + 1)
        conditions_->setColumnStretch(lastColumn + 1, 1);
    for (int r = 0; r < conditions_->rowCount(); ++r)
        for (int c = 0; c < conditions_->columnCount(); ++c)
            if (QLayoutItem* item = conditions_->itemAtPosition(r, c))
                if (QWidget* w = item->widget(); w && !used.count(w) && !w->isHidden()) w->hide();
    // The sum's captions and both loans stay in sight; the loans' costs below may scroll where
    // the window is low.
    auto* area = static_cast<ConditionsArea*>(conditionsArea_);
    area->keptRows = sum ? 3 : 0;
    area->updateGeometry();
}

std::vector<schedule::Condition> ScheduleWindow::conditionsShown() const {
    if (!secondSchedule_) return schedule::conditionLines(quote_.page, schedule_);
    if (loanPart_->currentIndex() == 2)
        return schedule::conditionLines(PageKind::Loan, *secondSchedule_);
    return schedule::conditionLines(quote_.page, first_);
}

std::vector<schedule::Condition> ScheduleWindow::conditionsWithCosts() const {
    if (showsSum()) {
        // Each loan's conditions and costs, named, as calc --plan's CSV file has them.
        std::vector<schedule::Condition> lines;
        for (int loan : {1, 2}) {
            const plan::Figures& f = sumFigures_->loans[static_cast<std::size_t>(loan - 1)];
            std::vector<schedule::Condition> own = schedule::conditionLines(
                loan == 1 ? quote_.page : PageKind::Loan, loan == 1 ? first_ : *secondSchedule_);
            own.insert(own.end(), f.costConditions.begin(), f.costConditions.end());
            for (schedule::Condition& c : own) {
                c.caption = "ローン" + std::to_string(loan) + " " + c.caption;
                lines.push_back(std::move(c));
            }
        }
        return lines;
    }
    std::vector<schedule::Condition> lines = conditionsShown();
    const bool second = secondSchedule_ && loanPart_->currentIndex() == 2;
    for (schedule::Condition c : onShow().costConditions) {
        if (secondSchedule_) c.caption = (second ? "ローン2 " : "ローン1 ") + c.caption;
        lines.push_back(std::move(c));
    }
    return lines;
}

schedule::Plan ScheduleWindow::pagePlan() const {
    // The page's loan before costs, where the schedule on show is the page's.
    const bool pages = !secondSchedule_ || loanPart_->currentIndex() == 1;
    return pages ? shown_.loan : schedule_.plan;
}

void ScheduleWindow::showTotals(const Comparisons& comparisons) {
    const schedule::Totals* rows[] = {&schedule_.monthly, &schedule_.bonus, &schedule_.all};
    for (int r = 0; r < 3; ++r) {
        const Money values[] = {rows[r]->payment, rows[r]->principal, rows[r]->interest};
        for (int c = 0; c < 3; ++c) totals_[r][c]->setText(yenText(values[c]) + qs("円"));
    }
    difference_->setText(differenceText(schedule_, pagePlan()));
    figures_->setSchedule(schedule_, comparisons);
    comparisons_->setSchedule(schedule_, comparisons);
}

void ScheduleWindow::showCostsAndCredit() {
    std::vector<std::pair<QString, QString>> lines;
    // With a second loan, these are the plan's for 合計, or ローン1's or ローン2's where one is
    // on show.
    const plan::Figures& shown = onShow();
    const bool sum = showsSum();
    const QString of = !secondSchedule_ || sum          ? QString()
                       : loanPart_->currentIndex() == 2 ? qs("ローン2 ")
                                                        : qs("ローン1 ");
    for (const costs::ItemAmount& item : shown.costs.items)
        lines.emplace_back(qs("　") + QString::fromStdString(costs::caption(item.item)),
                           yenText(item.amount) + qs("円"));
    lines.emplace_back(of + qs("諸費用合計"), yenText(shown.costs.total) + qs("円"));
    lines.emplace_back(of + qs("総支払額"), yenText(shown.paidInAll) + qs("円"));
    lines.emplace_back(of + qs("実質年率"),
                       shown.effectiveRate ? QString::fromStdString(
                                                 costs::formatEffectiveRate(*shown.effectiveRate))
                                           : qs("—"));
    const tax_credit::CreditOutcome* credit = shown.taxCredit ? &*shown.taxCredit : nullptr;
    QStringList notes;
    QString sourceNote;
    std::vector<ScheduleModel::ExtraCell> column;
    if (credit) {
        // The year lines go to the table's column, in words as its cells' tooltips; the rest
        // beside the totals.
        std::map<int, QString> yearNotes;
        for (const auto& [caption, figure] : tax_credit::creditLines(*credit, shown.paidInAll)) {
            if (caption == "年") continue;
            if (!caption.empty() && caption[0] >= '0' && caption[0] <= '9') {
                QStringList parts = QString::fromStdString(figure).split(QLatin1Char('\t'));
                parts[0] = qs("年末残高 ") + parts[0] + qs("円");
                if (parts.size() > 1) parts[1] = qs("控除額 ") + parts[1];
                yearNotes[std::stoi(caption)] = parts.join(qs("　"));
                continue;
            }
            // The source, long, among the notes, which wrap.
            if (caption == "控除の出典") {
                sourceNote = QString::fromStdString(caption + ": " + figure);
                continue;
            }
            lines.emplace_back(of + QString::fromStdString(caption),
                               QString::fromStdString(figure));
        }
        const std::vector<schedule::YearSpan> years =
            schedule::yearTotals(schedule_, YearBasis::Calendar);
        QStringList before, above;
        for (const tax_credit::CreditYear& y : credit->years) {
            if (y.exceedsInterest) above << qs("%1年").arg(y.year);
            if (!years.empty() && y.year < years.front().year)
                before << qs("%1年 %2円").arg(y.year).arg(yenText(y.received));
        }
        if (yearBasis() == YearBasis::Calendar) {
            for (const schedule::YearSpan& span : years) {
                ScheduleModel::ExtraCell cell;
                for (const tax_credit::CreditYear& y : credit->years)
                    if (y.year == span.year) {
                        cell.shown = yenText(y.received);
                        cell.plain = QString::number(y.received.raw() / Money::kScale);
                        cell.note = yearNotes[y.year];
                    }
                column.push_back(cell);
            }
        } else {
            notes << qs("控除額の列は、小計を暦年ごとにすると表に表示します。");
        }
        if (!before.isEmpty()) notes << qs("返済開始前の年の控除額: ") + before.join(qs("、"));
        if (!above.isEmpty())
            notes << qs("控除額が利息を上回る年: ") + above.join(qs("、")) +
                         qs("（この間の繰上げ返済は、控除が減る分、利息の軽減より損になることが"
                            "あります）");
        if (credit->endedBy10YearRule != 0)
            notes << qs("償還期間が10年未満になるため、%1年から控除はありません"
                        "（期間短縮型の繰上げ返済）。")
                         .arg(credit->endedBy10YearRule);
        if (!sourceNote.isEmpty()) notes << sourceNote;
        if (credit->row.status == tax_credit::Status::Announced)
            notes << qs("※この入居年・区分の借入限度額と控除期間は税制改正大綱によるもので、%1"
                        "の時点で未成立です。")
                         .arg(QString::fromStdString(credit->row.asOf));
    }
    // An announced row is marked in the title, and said in the notes.
    const QString columnTitle =
        column.empty()
            ? QString()
            : qs(credit->row.status == tax_credit::Status::Announced ? "控除額※" : "控除額");
    // A ミックスローン's one credit is on the summed balances: neither loan alone has one.
    const bool mixCredit =
        sumFigures_ && sumFigures_->taxCredit && !sum && secondKind_->currentIndex() == 0;
    if (mixCredit)
        notes << qs(
            "ミックスローンの住宅ローン控除は、二つのローンの年末残高の合計で計算し、"
            "表示「合計」に表示します。");
    model_->setExtraColumn(columnTitle, std::move(column));
    // The credit column as wide as its title and figures; the amounts share the rest.
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 2; c < model_->columnCount(); ++c)
        header->setSectionResizeMode(c, !columnTitle.isEmpty() && c == model_->columnCount() - 1
                                            ? QHeaderView::ResizeToContents
                                            : QHeaderView::Stretch);

    // Labels made once and kept; those not needed hidden.
    while (costTotalLabels_.size() < 2 * lines.size()) {
        const int row = static_cast<int>(costTotalLabels_.size() / 2);
        auto* caption = new QLabel;
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("costTotal%1").arg(row));
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        costTotals_->addWidget(caption, row, 0);
        costTotals_->addWidget(value, row, 1);
        costTotalLabels_.push_back(caption);
        costTotalLabels_.push_back(value);
    }
    for (std::size_t i = 0; i < costTotalLabels_.size() / 2; ++i) {
        QLabel* caption = costTotalLabels_[2 * i];
        QLabel* value = costTotalLabels_[2 * i + 1];
        const bool used = i < lines.size();
        caption->setVisible(used);
        value->setVisible(used);
        if (!used) continue;
        caption->setText(lines[i].first);
        value->setText(lines[i].second);
        value->setAccessibleName(lines[i].first.trimmed() + QLatin1Char(' ') + lines[i].second);
    }
    creditNotes_->setText(notes.join(QLatin1Char('\n')));
    creditNotes_->setVisible(!notes.isEmpty());
    showLoanTotals();
    // The rules of the costs in use: for the sum, those of either loan's.
    const ScheduleSetup held = setup();
    const QString footnote =
        sum ? footnoteText({held.costs, held.second->costs}, credit != nullptr, true)
            : footnoteText({costs_->costs()}, credit != nullptr || mixCredit,
                           secondSchedule_.has_value());
    if (footnote_->text() != footnote) footnote_->setText(footnote);
}

std::vector<std::array<QString, 4>> ScheduleWindow::loanTotalLines() const {
    if (!showsSum()) return {};
    const plan::Figures* of[3] = {&sumFigures_->loans[0], &sumFigures_->loans[1], &*sumFigures_};
    const bool pair = secondKind_->currentIndex() == 1;
    const auto line = [&](const char* caption, auto figure) {
        std::array<QString, 4> l{qs(caption)};
        for (std::size_t i = 0; i < 3; ++i) l[i + 1] = figure(*of[i], i == 2);
        return l;
    };
    const auto yen = [](Money m) { return yenText(m) + qs("円"); };
    std::vector<std::array<QString, 4>> lines{
        {QString(), qs("ローン1"), qs("ローン2"), qs("合計")},
        line("返済額", [&](const plan::Figures& f, bool) { return yen(f.schedule.all.payment); }),
        line("元金", [&](const plan::Figures& f, bool) { return yen(f.schedule.all.principal); }),
        line("利息", [&](const plan::Figures& f, bool) { return yen(f.schedule.all.interest); }),
        line("諸費用合計", [&](const plan::Figures& f, bool) { return yen(f.costs.total); }),
        line("総支払額", [&](const plan::Figures& f, bool) { return yen(f.paidInAll); }),
        line("実質年率",
             [](const plan::Figures& f, bool) {
                 return f.effectiveRate
                            ? QString::fromStdString(costs::formatEffectiveRate(*f.effectiveRate))
                            : qs("—");
             }),
    };
    // A ミックスローン's credit is the sum's alone; a ペアローン's each borrower's, then added.
    if (sumFigures_->taxCredit) {
        lines.push_back(line("控除合計", [&](const plan::Figures& f, bool whole) {
            if (!pair && !whole) return qs("—");
            return f.taxCredit ? yen(f.taxCredit->total) : qs("なし");
        }));
        lines.push_back(line("実質負担", [&](const plan::Figures& f, bool whole) {
            return !pair && !whole ? qs("—") : yen(f.netCost);
        }));
    }
    return lines;
}

void ScheduleWindow::showLoanTotals() {
    const std::vector<std::array<QString, 4>> lines = loanTotalLines();
    loanTotalsBox_->setVisible(!lines.empty());
    // Labels made once and kept at their places; those not needed hidden.
    for (int r = 0; r < std::max<int>(loanTotals_->rowCount(), int(lines.size())); ++r)
        for (int c = 0; c < 4; ++c) {
            QLayoutItem* item = loanTotals_->itemAtPosition(r, c);
            auto* label = item ? static_cast<QLabel*>(item->widget()) : nullptr;
            const bool used = r < int(lines.size());
            if (!label) {
                if (!used) continue;
                label = new QLabel;
                label->setObjectName(QStringLiteral("loanTotal%1%2").arg(r).arg(c));
                label->setTextFormat(Qt::PlainText);
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                if (c > 0) label->setAlignment(Qt::AlignRight);
                loanTotals_->addWidget(label, r, c);
            }
            label->setVisible(used);
            if (!used) continue;
            const auto& line = lines[std::size_t(r)];
            label->setText(line[std::size_t(c)]);
            label->setAccessibleName(r == 0 || c == 0
                                         ? line[std::size_t(c)]
                                         : lines[0][std::size_t(c)] + QLatin1Char(' ') + line[0] +
                                               QLatin1Char(' ') + line[std::size_t(c)]);
        }
    loanTotals_->setColumnStretch(4, 1);
}

void ScheduleWindow::refuseEvents(const std::string& why) {
    QApplication::beep();
    const QString text = QString::fromStdString(why);
    eventProblem_->setText(text);
    eventProblem_->setToolTip(text);
    // Said at once to a screen reader, as the alert sound is heard.
    QAccessibleEvent alert(eventProblem_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ScheduleWindow::copy() {
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    QString text;
    if (selected.isEmpty() && secondSchedule_) {
        // Of two loans, which one the schedule is, or that it is their sum: the conditions
        // and costs first, as in the CSV file.
        text = QString::fromStdString(
            schedule::delimitedTextWithConditions(conditionsWithCosts(), schedule_, '\t', "\n"));
    } else if (selected.isEmpty() && !shown_.costConditions.empty()) {
        // With costs, what the schedule is of: the conditions and the costs block first, as in
        // the CSV file.
        text = QString::fromStdString(schedule::delimitedTextWithConditions(
            quote_.page, schedule_, '\t', "\n", shown_.costConditions));
    } else if (selected.isEmpty()) {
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
    return save(path,
                QByteArray::fromStdString(schedule::csvFile(conditionsWithCosts(), schedule_)));
}

namespace {

// The busy cursor while a file is made, restored however that ends.
struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The closed file dialog's place painted over before the work begins.
void repaintNow(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void ScheduleWindow::exportCsv() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, qs("CSV形式で保存"), folder + qs("/返済予定表.csv"), qs("CSVファイル (*.csv)"));
    if (path.isEmpty()) return;
    repaintNow(this);
    const BusyCursor busy;
    writeCsv(path);
}

PrintedSchedule ScheduleWindow::printed() const {
    PrintedSchedule p;
    p.title = qs("返済予定表（%1）").arg(qs(kPageCaptions[page_ == 0 ? 0 : 1]));
    for (const schedule::Condition& line : conditionsWithCosts())
        p.conditions.emplace_back(QString::fromStdString(line.caption),
                                  QString::fromStdString(line.value));
    p.columnTitles = schedule::columnTitles(schedule_);
    p.rows = schedule::tableRows(schedule_, yearBasis());
    // The totals' neighbours as the window shows them: 総支払額, 実質年率, the credit and its
    // notes.
    QStringList totals;
    for (std::size_t i = 0; i + 1 < costTotalLabels_.size(); i += 2)
        if (!costTotalLabels_[i]->isHidden())
            totals << costTotalLabels_[i]->text().trimmed() + qs("　") +
                          costTotalLabels_[i + 1]->text();
    if (onShow().taxCredit)
        for (const tax_credit::CreditYear& y : onShow().taxCredit->years)
            totals << qs("控除額 %1年　%2円").arg(y.year).arg(yenText(y.received));
    // For the sum, each loan's totals and the sum's, a line each.
    const std::vector<std::array<QString, 4>> loans = loanTotalLines();
    for (std::size_t i = 1; i < loans.size(); ++i)
        totals << qs("%1　ローン1 %2　ローン2 %3　合計 %4")
                      .arg(loans[i][0], loans[i][1], loans[i][2], loans[i][3]);
    if (!creditNotes_->text().isEmpty()) totals << creditNotes_->text().split(QLatin1Char('\n'));
    p.notes = QStringList{differenceText(schedule_, pagePlan())} + totals +
              footnote_->text().split(QLatin1Char('\n'));
    return p;
}

bool ScheduleWindow::print(QPagedPaintDevice* device, const PageDone& pageDone) {
    QFont font = this->font();
    font.setPointSizeF(9);
    return printSchedule(device, font, printed(), pageDone);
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
    if (path.isEmpty()) return;
    repaintNow(this);
    // Past half a second, a dialog that tells the pages done and can stop: then no file.
    QProgressDialog progress(qs("PDFファイルを作っています…"), qs("中止"), 0, 1, this);
    progress.setObjectName(QStringLiteral("pdfProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    const BusyCursor busy;
    writePdf(path, [&progress](int done, int pages) {
        progress.setMaximum(pages);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

bool ScheduleWindow::writePdf(const QString& path, const PageDone& pageDone) {
    // Made in memory, then saved as any file is.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("Polvenka"));
        if (!print(&writer, pageDone)) return false;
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
