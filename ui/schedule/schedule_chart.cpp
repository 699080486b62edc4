#include "ui/schedule/schedule_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "schedule/text/schedule_table.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Whole yen in units of 10,000 yen (万円), which is how the axes are labelled.
double manYen(Money m) { return toDouble(m) / 10000; }

// Each series apart by colour, lightness and line, so that a greyscale print tells them apart:
// dark principal under light interest, the balance a solid line, the balance without
// prepayments a dashed grey one, the rate a dash-dotted purple step.
constexpr QRgb kPrincipal = 0x2F5597;
constexpr QRgb kInterest = 0xF4B183;
constexpr QRgb kBalance = 0x1B5E20;
constexpr QRgb kBalanceWithout = 0x7F7F7F;
constexpr QRgb kRate = 0x8E44AD;
// The two loans' balances stacked: the first a light solid fill, the second hatched above it,
// both see-through enough for the bars behind.
constexpr QRgb kFirstLoan = 0x66BB6A;
constexpr QRgb kSecondLoan = 0x1B5E20;
constexpr QRgb kPicked = 0xC00000;

// A year paying more than this many times the median year is cut at the axis top.
constexpr double kCutRatio = 2.5;

double percentOf(Rate r) { return static_cast<double>(r.units()) / (Rate::kScale / 100); }

// Figures grouped by three, as everywhere else in the program.
QString grouped(double value, int decimals) {
    return QLocale(QLocale::English).toString(value, 'f', decimals);
}

// Where a month falls on the year axis: year i covers i - 0.5 to i + 0.5, a twelfth a month.
double placeOf(const schedule::Schedule& s, int monthIndex, schedule::YearBasis basis,
               int firstYear) {
    if (basis == schedule::YearBasis::Repayment) return monthIndex / 12.0 - 0.5;
    const schedule::YearMonth m = schedule::addMonths(s.dates.start, monthIndex);
    return m.year - firstYear - 0.5 + (m.month - 1) / 12.0;
}

// The rate in force from the first instalment to the end of the last one's month, stepping where
// it changes.
QLineSeries* rateSteps(const schedule::Schedule& s, schedule::YearBasis basis, int firstYear) {
    auto* steps = new QLineSeries;
    steps->setName(qs("金利"));
    steps->setPen(QPen(QColor::fromRgb(kRate), 2, Qt::DashDotLine));
    if (s.rows.empty()) return steps;
    Rate rate = s.rows.front().rate;
    steps->append(placeOf(s, s.rows.front().monthIndex, basis, firstYear), percentOf(rate));
    for (const schedule::Instalment& r : s.rows) {
        if (r.rate == rate) continue;
        const double x = placeOf(s, r.monthIndex, basis, firstYear);
        steps->append(x, percentOf(rate));
        rate = r.rate;
        steps->append(x, percentOf(rate));
    }
    steps->append(placeOf(s, s.rows.back().monthIndex, basis, firstYear) + 1.0 / 12,
                  percentOf(rate));
    return steps;
}

// An amount axis from 0 to at least top, labelled at round steps with grouped figures; the unit
// once, in its title.
QCategoryAxis* amountAxis(double top, const QFont& font) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(font);
    axis->setTitleText(qs("万円"));
    axis->setTitleFont(font);
    if (top <= 0) top = 1;
    // About five steps of 1, 2 or 5 times a power of ten.
    const double rough = top / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double norm = rough / magnitude;
    const double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    const int steps = static_cast<int>(std::ceil(top / step - 1e-9));
    axis->setStartValue(0);
    for (int i = 0; i <= steps; ++i) axis->append(grouped(i * step, decimals), i * step);
    axis->setRange(0, steps * step);
    return axis;
}

}  // namespace

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setDropShadowEnabled(false);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeCutLabels(); });
}

void ScheduleChart::clear() {
    QChart* c = chart();
    for (const auto& [year, label] : cutLabels_) delete label;
    cutLabels_.clear();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    bars_ = nullptr;
    principal_ = interest_ = nullptr;
    left_ = nullptr;
    years_.clear();
}

void ScheduleChart::setSchedule(const schedule::Schedule& s, schedule::YearBasis basis,
                                const schedule::Schedule* withoutPrepayments,
                                const schedule::Schedule* firstLoan) {
    const bool calendar = basis == schedule::YearBasis::Calendar;
    calendar_ = calendar;
    clear();
    const QFont font = this->font();
    QChart* c = chart();
    c->setFont(font);
    c->legend()->setFont(font);
    c->setTitleFont(font);
    // Short enough to stand whole in the smallest chart; the axes' colours tell which is which.
    c->setTitle(calendar ? qs("暦年ごとの元金・利息と12月末の残高")
                         : qs("返済年ごとの元金・利息と返済年末の残高"));

    // The years of this schedule, then those of the longer one without prepayments.
    const std::vector<schedule::YearSpan> spans = schedule::yearTotals(s, basis);
    for (const schedule::YearSpan& y : spans)
        years_.push_back({QString::number(calendar ? y.year : y.year + 1), y.totals.principal,
                          y.totals.interest, y.balance, true, std::nullopt, std::nullopt,
                          std::nullopt});
    if (firstLoan) {
        // Both loans start together: the first's years are the sum's first ones, and once it is
        // repaid it owes nothing.
        for (Year& y : years_) y.firstLoanBalance = Money();
        for (const schedule::YearSpan& y : schedule::yearTotals(*firstLoan, basis))
            if (const auto i = static_cast<std::size_t>(y.index); i < years_.size())
                years_[i].firstLoanBalance = y.balance;
    }
    if (withoutPrepayments) {
        for (const schedule::YearSpan& y : schedule::yearTotals(*withoutPrepayments, basis)) {
            const auto i = static_cast<std::size_t>(y.index);
            if (i >= years_.size())
                years_.push_back({QString::number(calendar ? y.year : y.year + 1), Money(), Money(),
                                  Money(), false, std::nullopt, std::nullopt, std::nullopt});
            years_[i].balanceWithout = y.balance;
        }
    }
    addBars();
    addBalances(withoutPrepayments != nullptr, firstLoan != nullptr);
    addAxes(s, calendar);
    const int firstYear = spans.empty() ? 1 : calendar ? spans.front().year : 1;
    if (!s.events.rateChanges.empty()) addRate(s, basis, firstYear);
    placeCutLabels();
    pickYear(std::min(picked_, static_cast<int>(years_.size()) - 1));
}

void ScheduleChart::addBars() {
    principal_ = new QBarSet(qs("元金"));
    interest_ = new QBarSet(qs("利息"));
    principal_->setColor(QColor::fromRgb(kPrincipal));
    principal_->setBorderColor(QColor::fromRgb(kPrincipal));
    interest_->setColor(QColor::fromRgb(kInterest));
    interest_->setBorderColor(QColor::fromRgb(0xC55A11));
    for (QBarSet* set : {principal_, interest_}) set->setSelectedColor(QColor::fromRgb(kPicked));
    std::vector<double> paid;
    for (const Year& y : years_) {
        principal_->append(manYen(y.principal));
        interest_->append(manYen(y.interest));
        if (y.paid) paid.push_back(manYen(y.principal) + manYen(y.interest));
    }
    // The axis top: the largest year, unless one dwarfs the median year; then that one is cut.
    double largest = paid.empty() ? 0 : *std::max_element(paid.begin(), paid.end());
    std::vector<double> sorted = paid;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    barTop_ = largest > kCutRatio * median && median > 0 ? kCutRatio * median : largest;
    bars_ = new QStackedBarSeries;
    bars_->append(principal_);
    bars_->append(interest_);
    bars_->setBarWidth(0.8);
    chart()->addSeries(bars_);
}

void ScheduleChart::addBalances(bool withPrepayments, bool ofTwoLoans) {
    if (ofTwoLoans) {
        // The first loan's balance from the axis up, the second's stacked on it: the top of the
        // two is the sum's balance.
        auto* first = new QAreaSeries;
        first->setName(qs("ローン1の残高"));
        auto* second = new QAreaSeries;
        second->setName(qs("ローン2の残高"));
        auto* firstTop = new QLineSeries(first);
        auto* secondBottom = new QLineSeries(second);
        auto* secondTop = new QLineSeries(second);
        for (std::size_t i = 0; i < years_.size(); ++i) {
            if (!years_[i].paid || !years_[i].firstLoanBalance) continue;
            const auto x = static_cast<double>(i);
            firstTop->append(x, manYen(*years_[i].firstLoanBalance));
            secondBottom->append(x, manYen(*years_[i].firstLoanBalance));
            secondTop->append(x, manYen(years_[i].balance));
        }
        first->setUpperSeries(firstTop);
        second->setUpperSeries(secondTop);
        second->setLowerSeries(secondBottom);
        QColor firstFill = QColor::fromRgb(kFirstLoan);
        firstFill.setAlpha(90);
        first->setBrush(QBrush(firstFill, Qt::SolidPattern));
        first->setPen(QPen(QColor::fromRgb(kFirstLoan).darker(140), 1.5));
        second->setBrush(QBrush(QColor::fromRgb(kSecondLoan), Qt::BDiagPattern));
        second->setPen(QPen(QColor::fromRgb(kBalance), 2.5));
        chart()->addSeries(first);
        chart()->addSeries(second);
    } else {
        auto* balance = new QLineSeries;
        balance->setName(qs("残高"));
        balance->setPen(QPen(QColor::fromRgb(kBalance), 2.5));
        for (std::size_t i = 0; i < years_.size(); ++i)
            if (years_[i].paid) balance->append(static_cast<double>(i), manYen(years_[i].balance));
        chart()->addSeries(balance);
    }
    if (!withPrepayments) return;
    // The same loan without prepayments starts in the same year and runs as long or longer.
    auto* before = new QLineSeries;
    before->setName(qs("繰上げ返済なしの残高"));
    before->setPen(QPen(QColor::fromRgb(kBalanceWithout), 2, Qt::DashLine));
    for (std::size_t i = 0; i < years_.size(); ++i)
        if (years_[i].balanceWithout)
            before->append(static_cast<double>(i), manYen(*years_[i].balanceWithout));
    chart()->addSeries(before);
}

void ScheduleChart::addAxes(const schedule::Schedule& s, bool calendar) {
    QChart* c = chart();
    const QFont font = this->font();
    // The bars need a category axis, but one label a year does not fit a long term: it stays
    // hidden, and a value axis over the same places labels every fifth year (calendar years
    // ending in 0 or 5).
    auto* x = new QBarCategoryAxis;
    QStringList labels;
    for (const Year& y : years_) labels << y.label;
    x->append(labels);
    x->setVisible(false);
    auto* yearAxis = new QValueAxis;
    const int count = static_cast<int>(years_.size());
    const int firstYear = count == 0 ? 1 : calendar ? years_.front().label.toInt() : 1;
    yearAxis->setRange(firstYear - 0.5, firstYear + count - 0.5);
    yearAxis->setTickType(QValueAxis::TicksDynamic);
    const int step = count > 50 ? 10 : count > 10 ? 5 : 1;
    yearAxis->setTickAnchor(step);
    yearAxis->setTickInterval(step);
    yearAxis->setLabelFormat(QStringLiteral("%d"));
    yearAxis->setLabelsFont(font);
    yearAxis->setGridLineVisible(false);
    yearAxis->setTitleText(calendar ? qs("年") : qs("年目"));
    yearAxis->setTitleFont(font);

    double largestBalance = manYen(s.plan.monthlyPrincipal) + manYen(s.plan.bonusPrincipal);
    for (const Year& y : years_)
        largestBalance = std::max({largestBalance, manYen(y.balance),
                                   y.balanceWithout ? manYen(*y.balanceWithout) : 0.0});
    QCategoryAxis* left = amountAxis(barTop_ * 1.05, font);
    QCategoryAxis* right = amountAxis(largestBalance * 1.05, font);
    right->setLabelsColor(QColor::fromRgb(kBalance));
    right->setGridLineVisible(false);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(yearAxis, Qt::AlignBottom);
    c->addAxis(left, Qt::AlignLeft);
    c->addAxis(right, Qt::AlignRight);
    bars_->attachAxis(x);
    bars_->attachAxis(left);
    for (QAbstractSeries* series : c->series()) {
        if (series == bars_) continue;
        series->attachAxis(x);
        series->attachAxis(right);
    }
    barTop_ = left->max();
}

void ScheduleChart::addRate(const schedule::Schedule& s, schedule::YearBasis basis, int firstYear) {
    QLineSeries* rate = rateSteps(s, basis, firstYear);
    double highest = 0;
    for (const QPointF& p : rate->points()) highest = std::max(highest, p.y());
    // The rate at the end of each year, for the readout.
    for (Year& y : years_) y.rate.reset();
    for (const schedule::Instalment& r : s.rows) {
        const double at = placeOf(s, r.monthIndex, basis, firstYear) + 0.5;
        const auto i = static_cast<std::size_t>(
            std::clamp(static_cast<int>(std::floor(at)), 0, static_cast<int>(years_.size()) - 1));
        years_[i].rate = percentOf(r.rate);
    }
    QChart* c = chart();
    c->addSeries(rate);
    auto* rateAxis = new QValueAxis;
    rateAxis->setRange(0, highest > 0 ? highest * 1.25 : 1);
    rateAxis->applyNiceNumbers();
    // As few labels as the amount axes, so that each is drawn whole in a low chart.
    rateAxis->setTickCount(3);
    rateAxis->setLabelFormat(QStringLiteral("%.2f"));
    rateAxis->setLabelsFont(font());
    rateAxis->setLabelsColor(QColor::fromRgb(kRate));
    rateAxis->setGridLineVisible(false);
    // The unit alone: a longer title would take the width the labels need.
    rateAxis->setTitleText(qs("金利（%）"));
    rateAxis->setTitleFont(font());
    c->addAxis(rateAxis, Qt::AlignRight);
    rate->attachAxis(c->axes(Qt::Horizontal).front());
    rate->attachAxis(rateAxis);
}

void ScheduleChart::placeCutLabels() {
    if (!bars_) return;
    if (cutLabels_.empty()) {
        for (std::size_t i = 0; i < years_.size(); ++i) {
            const double paid = manYen(years_[i].principal) + manYen(years_[i].interest);
            if (paid <= barTop_) continue;
            // The bar runs off the top: its figure, marked as cut.
            auto* label = new QGraphicsSimpleTextItem(
                qs("↑%1万円").arg(grouped(paid, paid >= 100 ? 0 : 1)), chart());
            label->setFont(font());
            label->setBrush(QColor::fromRgb(0x000000));
            label->setZValue(100);
            cutLabels_.emplace_back(static_cast<int>(i), label);
        }
    }
    for (const auto& [year, label] : cutLabels_) {
        const QPointF top = chart()->mapToPosition(QPointF(year, barTop_), bars_);
        const QRectF box = label->boundingRect();
        const QRectF area = chart()->plotArea();
        const double x =
            std::clamp(top.x() - box.width() / 2, area.left(), area.right() - box.width());
        label->setPos(x, area.top());
    }
}

QString ScheduleChart::seriesNote() const {
    if (years_.empty() || !years_.front().firstLoanBalance) return {};
    return qs(
        "残高は、ローン1（下、薄い緑の塗りつぶし）の上にローン2（斜線）を積み上げ、"
        "その上端が合計の残高です。");
}

void ScheduleChart::pickYear(int year) {
    for (QBarSet* set : {principal_, interest_})
        if (set) set->deselectAllBars();
    if (years_.empty() || year < 0) {
        picked_ = -1;
        readout_ = qs("←→キーまたはポインターで年を選ぶと、その年の金額を表示します。");
        emit readoutChanged(readout_);
        return;
    }
    picked_ = std::min(year, static_cast<int>(years_.size()) - 1);
    const Year& y = years_[static_cast<std::size_t>(picked_)];
    for (QBarSet* set : {principal_, interest_}) set->selectBar(picked_);
    const auto yen = [](Money m) {
        return QString::fromStdString(schedule::formatYen(m)) + qs("円");
    };
    QStringList parts;
    if (y.paid)
        parts << qs("元金 ") + yen(y.principal) << qs("利息 ") + yen(y.interest)
              << qs("残高 ") + yen(y.balance);
    if (y.paid && y.firstLoanBalance) {
        const std::optional<Money> second = subtract(y.balance, *y.firstLoanBalance);
        parts << qs("ローン1の残高 ") + yen(*y.firstLoanBalance)
              << qs("ローン2の残高 ") + yen(second.value_or(Money()));
    }
    if (y.balanceWithout) parts << qs("繰上げ返済なしの残高 ") + yen(*y.balanceWithout);
    if (y.rate) parts << qs("金利 %1%").arg(*y.rate, 0, 'f', 3);
    readout_ =
        (calendar_ ? y.label + qs("年") : y.label + qs("年目")) + qs("：") + parts.join(qs("、"));
    emit readoutChanged(readout_);
}

void ScheduleChart::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(years_.size()) - 1;
    switch (event->key()) {
        case Qt::Key_Left:
            pickYear(std::max(0, picked_ - 1));
            return;
        case Qt::Key_Right:
            pickYear(std::min(last, picked_ + 1));
            return;
        case Qt::Key_Home:
            pickYear(0);
            return;
        case Qt::Key_End:
            pickYear(last);
            return;
        default:
            QChartView::keyPressEvent(event);
    }
}

void ScheduleChart::mouseMoveEvent(QMouseEvent* event) {
    if (bars_ && !years_.empty()) {
        const QPointF at = chart()->mapToValue(mapToScene(event->position().toPoint()), bars_);
        const int year = static_cast<int>(std::lround(at.x()));
        if (chart()->plotArea().contains(mapToScene(event->position().toPoint())) && year >= 0 &&
            year < static_cast<int>(years_.size()) && year != picked_)
            pickYear(year);
    }
    QChartView::mouseMoveEvent(event);
}

void ScheduleChart::focusInEvent(QFocusEvent* event) {
    if (picked_ < 0 && !years_.empty()) pickYear(0);
    QChartView::focusInEvent(event);
}

}  // namespace polvenka::ui
