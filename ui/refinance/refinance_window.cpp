/*
 * Compares a running loan with a new loan that repays it, and offers each side as a plan file or
 * as two plans in the comparison window. The constructor builds the form and the result widgets,
 * then calls setPlan, which evaluates the opened plan and clears any earlier result. calculate
 * reads the entries into a refinance::Input, runs refinance::compare, and on success keeps the
 * comparison and its input together; showComparison then fills the table, figures, chart and side
 * buttons from them. Saving and comparing rebuild the side plans from that stored pair, so they
 * stay disabled until a calculation succeeds after the latest setPlan. Every failure goes through
 * the refusal label and the alert callback.
 */
#include "ui/refinance/refinance_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/calc_plan.h"
#include "app/refinance_plans.h"
#include "core/rate.h"
#include "plan/plan_file.h"
#include "refinance/refusal_text.h"
#include "ui/compare/compare_opener.h"
#include "ui/shared/entry_line_edit.h"

namespace polvenka::ui {

namespace {

// Both overloads read the bytes as UTF-8, which the Japanese captions and the strings returned by
// the library calls need in order to display.
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }
QString yenText(Money m) { return qs(schedule::formatYen(m)); }

// The rules as refinance.cpp and costs.cpp apply them, for the footnote.
const char* const kRules =
    "現在のローンは、返済済みの回数の毎月返済（とその月の賞与返済・繰上げ返済）の直後に、"
    "残高と未払利息を新しいローンで返します。返済予定表の残高からは次の返済から比べ、毎月返済額が"
    "空欄なら残高を残りの回数で返す元利均等の返済額とします。新しいローンは現在のローンの次の返済の"
    "月に始まり、借入額は返す額（諸費用を借入に含めるときはそれを加えた額）です。"
    "諸費用は返す額に対して計算します: "
    "事務手数料（定率）は円未満切り捨て、登録免許税は1,000円未満を"
    "切り捨てた額×0.4%の100円未満切り捨て、旧抵当権の抹消は不動産1件につき1,000円。"
    "借換後の負担合計＝新しいローンの返済総額＋現金で払う諸費用−保証料の返戻。"
    "借り換えメリット＝現在のローンの残りの返済総額−借換後の負担合計。損益分岐は、累計の差がその月"
    "から両方のローンの最後まで借り換えの得であり続ける最初の月です。"
    "住宅ローン控除（開いているプランに入力があるとき）は、新しいローンの初回の年から入居の年からの"
    "控除期間の終わりまでの各年について、現在のローンのまま返す場合と借り換えた場合とを比べます。"
    "借換後の借入額が借換直前の残高より多いときは、各年の年末残高×借換直前の残高÷借換後の借入額"
    "（1円未満切り捨て）を年末残高として、取得対価・借入限度額と比べます。"
    "控除後の負担＝負担合計−残りの控除。損益分岐は控除を含みません。";

// Whole yen typed in an amount box: its digits; an empty box is 0.
Money yenOf(const QLineEdit* box) {
    // Each non-digit is skipped, so "1,234,000" reads as 1234000 yen, while "1.5" reads as 15 and
    // a minus sign is dropped. The whole yen are then scaled by Money::kScale into the raw value.
    std::int64_t yen = 0;
    for (const QChar c : box->text())
        if (c.isDigit()) yen = yen * 10 + c.digitValue();
    return Money::fromRaw(yen * Money::kScale);
}

// QString::toInt gives 0 for an empty box or for text that is not a plain integer, such as "1,2",
// so these counts never fail and read as 0 instead.
int countOf(const QLineEdit* box) { return box->text().toInt(); }

// Where rows of the table stand.
enum Row {
    Monthly,
    Bonus,
    Payments,
    Interest,
    Months,
    Costs,
    Refund,
    Total,
    CreditLeft,   // with the plan's credit inputs only
    NetOfCredit,  // the same
    RowCount
};

// The starting folder offered by the save dialog.
QString folder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

// Every widget is created before setPlan runs at the end, because setPlan writes to the summary,
// the rounding box, the radio buttons and the side buttons.
RefinanceWindow::RefinanceWindow(const plan::Plan& plan, const plan::RuleTables& tables,
                                 Alert alert, QWidget* parent)
    : QWidget(parent, Qt::Window), alert_(std::move(alert)) {
    setObjectName(QStringLiteral("RefinanceWindow"));
    setWindowTitle(qs("借り換え"));

    // Everything in a scroll area: on a small screen, or at a large scale, the window scrolls
    // rather than squeezing its boxes.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrRefinance"));
    scroll->setAccessibleName(qs("借り換え"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("refinanceContent"));
    auto* outer = new QVBoxLayout(content);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // The current loan.
    auto* current = new QGroupBox(qs("現在のローン"), this);
    current->setObjectName(QStringLiteral("grpCurrentLoan"));
    auto* currentGrid = new QGridLayout(current);
    fromPlan_ = new QRadioButton(qs("開いているプラン"), current);
    fromPlan_->setObjectName(QStringLiteral("optFromPlan"));
    currentGrid->addWidget(fromPlan_, 0, 0, 1, 4);
    planSummary_ = new QLabel(current);
    planSummary_->setObjectName(QStringLiteral("lblPlanSummary"));
    planSummary_->setWordWrap(true);
    currentGrid->addWidget(planSummary_, 1, 0, 1, 4);
    // The number of instalments already paid. It only applies to the plan's loan and becomes
    // RunningLoan::after in input.
    after_ = addEntry(currentGrid, 2, "txtAfter", "返済済みの回数", "回", EntryKind::Instalment);
    fromStatement_ = new QRadioButton(qs("返済予定表の残高から"), current);
    fromStatement_->setObjectName(QStringLiteral("optFromStatement"));
    currentGrid->addWidget(fromStatement_, 3, 0, 1, 4);
    balance_ = addEntry(currentGrid, 4, "txtBalance", "残高", "円", EntryKind::Amount);
    monthsLeft_ =
        addEntry(currentGrid, 5, "txtMonthsLeft", "残りの回数", "回", EntryKind::Instalment);
    currentRate_ = addEntry(currentGrid, 6, "txtCurrentRate", "金利", "%", EntryKind::Rate);
    currentRate_->setAccessibleName(qs("現在のローンの金利"));
    currentPayment_ =
        addEntry(currentGrid, 7, "txtCurrentPayment", "毎月返済額", "円", EntryKind::Amount);
    currentPayment_->setPlaceholderText(qs("自動"));
    currentGrid->setRowStretch(8, 1);
    // Both radio buttons share the group box as parent and are auto-exclusive, so switching either
    // one toggles fromPlan_, and this one connection covers both.
    connect(fromPlan_, &QRadioButton::toggled, this, &RefinanceWindow::chooseForm);
    top->addWidget(current);

    // The new loan and its costs.
    auto* next = new QGroupBox(qs("新しいローン"), this);
    next->setObjectName(QStringLiteral("grpNewLoan"));
    auto* nextGrid = new QGridLayout(next);
    newRate_ = addEntry(nextGrid, 0, "txtNewRate", "金利", "%", EntryKind::Rate);
    newRate_->setAccessibleName(qs("新しいローンの金利"));
    newYears_ = addEntry(nextGrid, 1, "txtNewYears", "期間", "年", EntryKind::Years);
    newBonusPart_ =
        addEntry(nextGrid, 2, "txtNewBonusPart", "うち賞与返済分", "円", EntryKind::Amount);
    // Index 0 is Nearest and index 1 is Down. input and setPlan rely on this order.
    rounding_ = new QComboBox(next);
    rounding_->setObjectName(QStringLiteral("cboNewRounding"));
    rounding_->addItems({qs("四捨五入"), qs("切り捨て")});
    rounding_->setAccessibleName(qs("返済額の端数"));
    auto* roundingCaption = new QLabel(qs("返済額の端数"), next);
    roundingCaption->setBuddy(rounding_);
    nextGrid->addWidget(roundingCaption, 3, 0);
    nextGrid->addWidget(rounding_, 3, 1);
    feeRate_ = addEntry(nextGrid, 4, "txtFeeRate", "事務手数料（定率）", "%", EntryKind::Rate);
    guarantee_ = addEntry(nextGrid, 5, "txtGuarantee", "保証料（一括）", "円", EntryKind::Amount);
    // The tax is included unless unchecked. In input, an unchecked box leaves the costs'
    // registration at its default.
    registration_ = new QCheckBox(qs("登録免許税（0.4%）"), next);
    registration_->setObjectName(QStringLiteral("chkRegistrationTax"));
    registration_->setChecked(true);
    nextGrid->addWidget(registration_, 6, 0, 1, 3);
    properties_ = addEntry(nextGrid, 7, "txtProperties", "抵当権を抹消する不動産", "件",
                           EntryKind::Instalment);
    // Starts at 2 properties for the mortgage discharge, which the footnote prices at 1,000 yen
    // each.
    properties_->setText(QStringLiteral("2"));
    repaymentFee_ =
        addEntry(nextGrid, 8, "txtRepaymentFee", "旧ローンの完済手数料", "円", EntryKind::Amount);
    scrivener_ = addEntry(nextGrid, 9, "txtScrivener", "司法書士報酬", "円", EntryKind::Amount);
    otherCosts_ = addEntry(nextGrid, 10, "txtOtherCosts", "その他の費用", "円", EntryKind::Amount);
    borrowCosts_ = new QCheckBox(qs("諸費用を借入に含める"), next);
    borrowCosts_->setObjectName(QStringLiteral("chkBorrowCosts"));
    nextGrid->addWidget(borrowCosts_, 11, 0, 1, 3);
    refund_ = addEntry(nextGrid, 12, "txtGuaranteeRefund", "保証料の返戻", "円", EntryKind::Amount);
    top->addWidget(next);

    auto* calculateButton = new QPushButton(qs("計算"), this);
    calculateButton->setObjectName(QStringLiteral("cmdRefinanceCalculate"));
    calculateButton->setAccessibleName(qs("計算"));
    connect(calculateButton, &QPushButton::clicked, this, &RefinanceWindow::calculate);
    // Each side as a plan: saved, or both in the comparison window.
    auto* sides = new QHBoxLayout;
    // Each side button starts disabled and is enabled only by showComparison, once there is a
    // comparison to turn into plans.
    const auto sideButton = [this, sides](const char* name, const char* text,
                                          const char* accessible) {
        auto* button = new QPushButton(qs(text), this);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(qs(accessible));
        button->setEnabled(false);
        sides->addWidget(button);
        return button;
    };
    saveCurrent_ = sideButton("cmdSaveCurrentPlan", "現在のローンをプランで保存(&S)…",
                              "現在のローンをプランファイルに保存");
    saveNew_ = sideButton("cmdSaveNewPlan", "借換後のローンをプランで保存(&N)…",
                          "借換後のローンをプランファイルに保存");
    compare_ = sideButton("cmdCompareSides", "プラン比較で開く(&O)",
                          "現在のローンと借換後のローンをプラン比較で開く");
    connect(saveCurrent_, &QPushButton::clicked, this, [this] { saveSideAs(Side::Current); });
    connect(saveNew_, &QPushButton::clicked, this, [this] { saveSideAs(Side::New); });
    connect(compare_, &QPushButton::clicked, this, [this] { compareSides(); });
    sides->addStretch();
    // Added after the stretch, so the calculate button sits at the right end of the side buttons'
    // row.
    sides->addWidget(calculateButton);
    outer->addLayout(sides);

    // Hidden until showRefusal. A successful calculation or save hides it again.
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("lblRefinanceRefusal"));
    refusal_->setWordWrap(true);
    refusal_->hide();
    outer->addWidget(refusal_);

    // The two sides and the difference.
    table_ = new QTableWidget(RowCount, 3, this);
    table_->setObjectName(QStringLiteral("tblRefinance"));
    table_->setAccessibleName(qs("現在のローンと借換後の比較"));
    table_->setHorizontalHeaderLabels({qs("現在"), qs("借換後"), qs("差")});
    table_->setVerticalHeaderLabels({qs("毎月返済額"), qs("賞与返済額"), qs("残りの返済総額"),
                                     qs("うち利息"), qs("期間（か月）"), qs("現金で払う諸費用"),
                                     qs("保証料の返戻"), qs("負担合計"), qs("残りの住宅ローン控除"),
                                     qs("控除後の負担")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as it leaves every list of the program.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every row in sight: the table is a summary, not a list to scroll. The credit's rows show
    // with its inputs.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const int row : {CreditLeft, NetOfCredit}) table_->setRowHidden(row, true);
    // The fixed height is the header plus the vertical header's length plus both frames, so every
    // shown row fits with the scroll bar off. showComparison recomputes it after showing or hiding
    // the credit's rows.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           table_->verticalHeader()->length() + 2 * table_->frameWidth());
    outer->addWidget(table_);

    auto* figures = new QHBoxLayout;
    merit_ = new QLabel(this);
    merit_->setObjectName(QStringLiteral("lblMerit"));
    merit_->setAccessibleName(qs("借り換えメリット"));
    breakEven_ = new QLabel(this);
    breakEven_->setObjectName(QStringLiteral("lblBreakEven"));
    breakEven_->setAccessibleName(qs("損益分岐"));
    // The merit and break-even figures use one font, 1.5 times the label's size and bold.
    QFont large = merit_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    merit_->setFont(large);
    breakEven_->setFont(large);
    figures->addWidget(merit_);
    figures->addWidget(breakEven_);
    outer->addLayout(figures);

    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("chartCumulative"));
    chart_->setAccessibleName(qs("累計の差のグラフ"));
    chart_->viewport()->setObjectName(QStringLiteral("chartCumulativeArea"));
    chart_->viewport()->setAccessibleName(chart_->accessibleName());
    chart_->setMinimumHeight(220);
    chart_->setRenderHint(QPainter::Antialiasing);
    // Stretch 1 gives the chart any extra height the window has. Its minimum of 220 keeps it
    // readable in a small window.
    outer->addWidget(chart_, 1);

    sidesNote_ = new QLabel(this);
    sidesNote_->setObjectName(QStringLiteral("lblSidesNote"));
    sidesNote_->setWordWrap(true);
    sidesNote_->hide();
    outer->addWidget(sidesNote_);

    rules_ = new QLabel(qs(kRules), this);
    rules_->setObjectName(QStringLiteral("lblRefinanceRules"));
    rules_->setAccessibleName(qs("注記"));
    rules_->setWordWrap(true);
    outer->addWidget(rules_);

    scroll->setWidget(content);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(scroll);
    // As large as the content, wide enough for the footnote to take a few lines, within the
    // screen.
    const QSize wanted =
        content->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0);
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(std::max(wanted.width(), 900), screen.width() * 9 / 10),
           std::min(wanted.height(), screen.height() * 9 / 10));

    setPlan(plan, tables);
}

// Lays out one row of the grid: caption in column 0, box in column 1, unit in column 2. The
// caption is the box's buddy, and the names are derived from name, for example "txtBalanceCaption"
// and "txtBalanceUnit".
QLineEdit* RefinanceWindow::addEntry(QGridLayout* grid, int row, const char* name,
                                     const char* caption, const char* unit, EntryKind kind) {
    auto* box = new EntryLineEdit(kind, alert_, this);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(qs(caption));
    auto* label = new QLabel(qs(caption), this);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    label->setBuddy(box);
    auto* unitLabel = new QLabel(qs(unit), this);
    unitLabel->setObjectName(QLatin1String(name) + QStringLiteral("Unit"));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(unitLabel, row, 2);
    return box;
}

// Everything derived from the previous plan is cleared first, so a plan that cannot be evaluated
// leaves no stale loan, credit or result. The side buttons are disabled because their plans depend
// on the cleared result.
void RefinanceWindow::setPlan(const plan::Plan& plan, const plan::RuleTables& tables) {
    planLoan_.reset();
    opened_ = plan;
    credit_.reset();
    creditTable_ = tables.taxCredit;
    shown_.reset();
    shownInput_.reset();
    for (QPushButton* b : {saveCurrent_, saveNew_, compare_}) b->setEnabled(false);
    // The loan as the plan runs it: with its costs (borrowed ones in its principal, rate
    // add-ons in its rates), its dates and its events.
    const plan::Evaluation evaluated = plan::evaluate(plan, tables);
    // Without figures the plan cannot run, so only the statement form is offered.
    if (evaluated.figures) {
        const schedule::Schedule& s = evaluated.figures->schedule;
        schedule::Events e = s.events;
        // The events are copied with the plan's payment rounding set on them, so the running loan
        // rounds the way the plan does.
        e.paymentRounding = plan.schedule.paymentRounding;
        planLoan_ = refinance::RunningLoan{s.plan, s.dates, e, 0};
        // The credit on the plan's year-end balances (a ミックスローン's on the two summed); a
        // ペアローン's two borrowers' credits are not continued here.
        if (!plan.secondLoan || plan.secondLoan->kind == plan::LoanKind::Mix)
            credit_ = plan.taxCredit;
        const schedule::Plan& p = planLoan_->plan;
        planSummary_->setText(
            qs("借入額 %1円（うち賞与 %2円）、%3年、金利 %4%、初回 %5")
                .arg(yenText(add(p.monthlyPrincipal, p.bonusPrincipal).value_or(Money())),
                     yenText(p.bonusPrincipal))
                .arg(p.years)
                .arg(qs(formatPercent(p.rate)), qs(plan::monthText(plan.schedule.start))));
        // The new loan's rounding follows the plan's.
        rounding_->setCurrentIndex(plan.schedule.paymentRounding ==
                                   schedule::PaymentRounding::Down);
    } else {
        planSummary_->setText(qs("開いているプランは計算できません。"));
    }
    planSummary_->setAccessibleName(planSummary_->text());
    // The radio button is checked before chooseForm is called directly, because setChecked on a
    // button that is already checked emits no toggled signal.
    fromPlan_->setEnabled(planLoan_.has_value());
    (planLoan_ ? fromPlan_ : fromStatement_)->setChecked(true);
    chooseForm();
}

// Enables only the boxes of the chosen form: the paid-instalment count for the plan, or the
// statement's four boxes.
void RefinanceWindow::chooseForm() {
    const bool plan = fromPlan_->isChecked();
    after_->setEnabled(plan);
    for (QLineEdit* box : {balance_, monthsLeft_, currentRate_, currentPayment_})
        box->setEnabled(!plan);
}

// Returns an empty result when any rate box cannot be parsed; rateOf has already shown the refusal
// by then. refused is reset only on success.
std::optional<refinance::Input> RefinanceWindow::input(refinance::Refusal& refused) {
    refinance::Input in;
    // One rounding applies to both the statement loan and the new loan.
    const auto rounding = rounding_->currentIndex() == 1 ? schedule::PaymentRounding::Down
                                                         : schedule::PaymentRounding::Nearest;
    // The message is built from the box's accessible name, so it names which 金利 box is at fault,
    // for example 現在のローンの金利. The returned optional is empty when the reading fails.
    auto rateOf = [&](const QLineEdit* box) -> std::optional<Rate> {
        const RateReading reading = parseRate(box->text().toStdString());
        if (!reading)
            showRefusal(qs(rateProblemJapanese(box->accessibleName().toStdString(), reading.problem,
                                               box->text().toStdString())));
        return reading.rate;
    };
    // The plan form is taken only while the plan's loan exists. Otherwise the statement boxes are
    // read.
    if (fromPlan_->isChecked() && planLoan_) {
        // A copy, so the stored planLoan_ keeps its own after field and can be reused for later
        // calculations with another count.
        refinance::RunningLoan loan = *planLoan_;
        loan.after = countOf(after_);
        in.current = loan;
        // The credit inputs and table go into the input only in the plan form, so a statement
        // comparison never carries the credit.
        in.taxCredit = credit_;
        in.creditTable = creditTable_;
    } else {
        refinance::Statement st;
        st.balance = yenOf(balance_);
        st.monthsLeft = countOf(monthsLeft_);
        const std::optional<Rate> rate = rateOf(currentRate_);
        if (!rate) return std::nullopt;
        st.rate = *rate;
        // An empty payment box leaves monthlyPayment unset rather than 0, so the comparison
        // derives the payment itself.
        if (!currentPayment_->text().isEmpty()) st.monthlyPayment = yenOf(currentPayment_);
        st.rounding = rounding;
        // The next instalment is next month; the bonus months are the plan's.
        const QDate nextMonth = QDate::currentDate().addMonths(1);
        st.dates = {{nextMonth.year(), nextMonth.month()}, {6, 12}};
        if (planLoan_) st.dates.bonusMonths = planLoan_->dates.bonusMonths;
        in.current = st;
    }
    refinance::NewLoan& n = in.next;
    const std::optional<Rate> rate = rateOf(newRate_);
    if (!rate) return std::nullopt;
    n.rate = *rate;
    n.years = countOf(newYears_);
    n.bonusPart = yenOf(newBonusPart_);
    n.rounding = rounding;
    // The fee and the guarantee are set only when their boxes have text. An empty box leaves that
    // cost at the input's default rather than a zero amount.
    if (!feeRate_->text().isEmpty()) {
        const std::optional<Rate> fee = rateOf(feeRate_);
        if (!fee) return std::nullopt;
        n.costs.fee = costs::Fee::Percent;
        n.costs.feePercent = *fee;
    }
    if (!guarantee_->text().isEmpty()) {
        n.costs.guarantee = costs::Guarantee::Upfront;
        n.costs.guaranteeAmount = yenOf(guarantee_);
    }
    if (registration_->isChecked()) n.costs.registration = costs::Registration::Refinance;
    n.costs.dischargedProperties = static_cast<unsigned>(countOf(properties_));
    n.costs.repaymentFee = yenOf(repaymentFee_);
    n.costs.scrivener = yenOf(scrivener_);
    n.costs.other = yenOf(otherCosts_);
    n.costs.borrowed = borrowCosts_->isChecked();
    n.guaranteeRefund = yenOf(refund_);
    refused = {};
    return in;
}

// An empty input means the refusal is already on screen, so only the alert sounds. A refusal from
// compare is translated and shown here.
void RefinanceWindow::calculate() {
    refinance::Refusal refused;
    const std::optional<refinance::Input> in = input(refused);
    if (!in) {
        alert_();
        return;
    }
    refinance::Outcome outcome = refinance::compare(*in);
    if (!outcome.comparison) {
        showRefusal(qs(refinance::refusalJapanese(outcome.refusal)));
        alert_();
        return;
    }
    refusal_->hide();
    // The comparison and the input it came from are stored together, because sidePlan needs both.
    // setPlan clears them together as well.
    shown_ = std::move(outcome.comparison);
    shownInput_ = *in;
    showComparison();
}

void RefinanceWindow::showRefusal(const QString& text) {
    refusal_->setText(text);
    refusal_->setAccessibleName(text);
    refusal_->show();
}

void RefinanceWindow::showComparison() {
    const refinance::Comparison& c = *shown_;
    const Money zero;
    // The current side's total burden is its remaining payments; the new side's is the
    // comparison's newTotal.
    const Money totals[2] = {c.current.payments, c.newTotal};
    const std::optional<refinance::Credits>& k = c.credits;
    // The burden net of the remaining credit. It is zero when there are no credit inputs or when
    // subtract gives nothing.
    const Money net[2] = {
        k ? subtract(totals[0], k->currentLeft).value_or(zero) : zero,
        k ? subtract(totals[1], k->nextLeft).value_or(zero) : zero,
    };
    // Indexed by Row. The Months row holds zeros here because the loop below writes the month
    // counts instead.
    const Money cells[RowCount][2] = {
        {c.current.firstMonthly, c.next.firstMonthly},
        {c.current.firstBonus, c.next.firstBonus},
        {c.current.payments, c.next.payments},
        {c.current.interest, c.next.interest},
        {zero, zero},
        {zero, c.costsInCash},
        // The refund comes off the new side's burden: each column adds up to its total.
        {zero, subtract(zero, c.refund).value_or(zero)},
        {totals[0], totals[1]},
        {k ? k->currentLeft : zero, k ? k->nextLeft : zero},
        {net[0], net[1]},
    };
    // The credit's rows only with its inputs; the table keeps every row in sight.
    for (const int row : {CreditLeft, NetOfCredit}) table_->setRowHidden(row, !k);
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           table_->verticalHeader()->length() + 2 * table_->frameWidth());
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < 3; ++column) {
            QString text;
            // Month counts are written as integers, with the difference as current minus new: 300
            // and 240 give 60.
            if (row == Months) {
                const int months[2] = {c.current.months, c.next.months};
                text = column < 2 ? QString::number(months[column])
                                  : QString::number(months[0] - months[1]);
            } else if (column < 2) {
                text = yenText(cells[row][column]);
            } else {
                // The difference is current minus new, so a positive figure is what refinancing
                // saves. For example, 30,000,000 and 28,500,000 give 1,500,000.
                text = yenText(subtract(cells[row][0], cells[row][1]).value_or(Money()));
            }
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    // Only amounts above zero get an explicit "+". Zero gets no sign, and a negative amount shows
    // whatever sign formatYen gives it.
    const auto signedYen = [](Money m) {
        return (m > Money() ? qs("+") : QString()) + yenText(m) + qs("円");
    };
    merit_->setText(qs("借り換えメリット ") + signedYen(c.merit) +
                    (k ? qs("（控除後 ") + signedYen(k->meritWithCredit) + qs("）") : QString()));
    merit_->setAccessibleName(merit_->text());
    // The break-even month is counted from 1, so month n falls n−1 months after the new loan's
    // first month; month 13 is twelve months after the start.
    if (c.breakEven)
        breakEven_->setText(qs("損益分岐 %1か月目（%2）")
                                .arg(*c.breakEven)
                                .arg(qs(plan::monthText(schedule::addMonths(
                                    c.newSchedule.dates.start, *c.breakEven - 1)))));
    else
        breakEven_->setText(qs("損益分岐 なし"));
    breakEven_->setAccessibleName(breakEven_->text());

    // The cumulative difference in 万円, month by month from the costs at month 0.
    auto* series = new QLineSeries;
    series->setName(qs("累計の差（万円）"));
    // low and high start at 0, so the y axis always includes zero.
    double low = 0, high = 0;
    auto point = [&](int month, Money amount) {
        const double manYen = toDouble(amount) / 10'000;
        low = std::min(low, manYen);
        high = std::max(high, manYen);
        series->append(month, manYen);
    };
    // Month 0 is the position right after refinancing: the refund minus the cash costs. Costs of
    // 800,000 yen with a refund of 200,000 plot at −60 万円.
    point(0, subtract(c.refund, c.costsInCash).value_or(Money()));
    for (const refinance::Month& m : c.months) point(m.month, m.cumulative);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* x = new QValueAxis;
    x->setTitleText(qs("か月"));
    // The x axis runs from 0 to the number of months listed.
    x->setRange(0, static_cast<double>(c.months.size()));
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis;
    y->setTitleText(qs("万円"));
    // When every point is equal (low equals high, for example all zero), the range is widened by 1
    // so the axis is not empty.
    y->setRange(low, high > low ? high : low + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    chart->setTitle(series->name());
    // setChart releases the previous chart without deleting it, so it is deleted here once
    // replaced.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
    chart_->setAccessibleDescription(merit_->text() + qs("、") + breakEven_->text());

    // What the sides' plans are, and whether there are any.
    QString current, next;
    // Both side plans are built only for their notes and to decide which buttons to enable. Saving
    // the new side is always enabled, while saving the current side and comparing need a
    // current-side plan.
    const bool hasCurrent = sidePlan(Side::Current, &current).has_value();
    sidePlan(Side::New, &next);
    saveCurrent_->setEnabled(hasCurrent);
    saveNew_->setEnabled(true);
    compare_->setEnabled(hasCurrent);
    // Joined and trimmed, so that two empty notes give an empty text and the label hides.
    const QString note = (current + QLatin1Char(' ') + next).trimmed();
    sidesNote_->setText(note);
    sidesNote_->setAccessibleName(note);
    sidesNote_->setVisible(!note.isEmpty());
}

// Nothing until a calculation has succeeded. The current side is built from the opened plan and
// the input, the new side from the input and the comparison. The note is written even when there
// is no plan.
std::optional<plan::Plan> RefinanceWindow::sidePlan(Side side, QString* note) const {
    if (!shown_ || !shownInput_) return std::nullopt;
    const app::SidePlan made = side == Side::Current ? app::currentSide(opened_, *shownInput_)
                                                     : app::newSide(*shownInput_, *shown_);
    if (note) *note = qs(made.note);
    return made.plan;
}

// isVisible is false while the window itself is hidden, so a hidden window reports no note.
QString RefinanceWindow::sidesNote() const {
    return sidesNote_->isVisible() ? sidesNote_->text() : QString();
}

// Checks run in order: a plan exists, plan::check accepts it, the file is written. The first
// failure alerts, shows its reason and returns false.
bool RefinanceWindow::saveSide(Side side, const QString& path) {
    QString note;
    const std::optional<plan::Plan> p = sidePlan(side, &note);
    auto said = [this](const QString& text) {
        alert_();
        showRefusal(text);
        return false;
    };
    if (!p) return said(qs("プランにできません。") + note);
    if (const std::optional<plan::FileProblem> refused = plan::check(*p))
        return said(qs("プランを保存できません。") +
                    qs(plan::describe(*refused, plan::Language::Japanese)));
    if (const std::optional<QString> why = app::writePlanFile(
            path, QByteArray::fromStdString(plan::writePlan(*p)), app::Language::Japanese))
        return said(qs("プランを保存できませんでした。") + *why + qs("\n保存先：") + path);
    refusal_->hide();
    return true;
}

// The dialog proposes Documents/<side>.polvenka. A cancelled dialog returns an empty path and
// nothing is saved. saveSide reports its own outcome, so its result is not used here.
void RefinanceWindow::saveSideAs(Side side) {
    const QString name = side == Side::Current ? qs("現在のローン") : qs("借換後");
    QString path = QFileDialog::getSaveFileName(
        this, qs("プランを保存"), folder() + QLatin1Char('/') + name + qs(".polvenka"),
        qs("プランファイル (*.polvenka)"));
    if (path.isEmpty()) return;
    // A name typed without a suffix gets .polvenka; a name that has any suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += qs(".polvenka");
    saveSide(side, path);
}

// Only the current side's note is kept, since that side is the one that can be missing. Returns
// the comparison window, or null after alerting.
QWidget* RefinanceWindow::compareSides() {
    QString note;
    const std::optional<plan::Plan> current = sidePlan(Side::Current, &note);
    const std::optional<plan::Plan> next = sidePlan(Side::New, nullptr);
    if (!current || !next) {
        alert_();
        showRefusal(qs("プラン比較で開けません。") + note);
        return nullptr;
    }
    // The two plans' names are passed as the comparison's column captions, current first.
    QWidget* window = comparePlans(this, {*current, *next}, {current->name, next->name});
    if (!window) {
        alert_();
        showRefusal(qs("プラン比較の画面を読み込めません。"));
    }
    return window;
}

}  // namespace polvenka::ui

// plan and tables are dereferenced, so both must be non-null. An existing direct child window is
// reloaded with the plan, which discards its last result; otherwise a new one is made that beeps
// as its alert.
QWidget* polvenka_show_refinance(QWidget* owner, const polvenka::plan::Plan* plan,
                                 const polvenka::plan::RuleTables* tables) {
    using polvenka::ui::RefinanceWindow;
    auto* window = owner->findChild<RefinanceWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window) {
        window->setPlan(*plan, *tables);
    } else {
        window = new RefinanceWindow(*plan, *tables, polvenka::Alert([] { QApplication::beep(); }),
                                     owner);
        // Closing deletes the window, so the next call finds no child and builds a fresh one.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Shown, raised and activated, so a window that was already open also comes to the front.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
