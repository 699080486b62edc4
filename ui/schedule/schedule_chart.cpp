#include "ui/schedule/schedule_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace polvenka::ui {

namespace {

// Whole yen in units of 10,000 yen (万円), which is how the axes are labelled.
double manYen(Money m) { return toDouble(m) / 10000; }

constexpr QRgb kPrincipal = 0x4F7CC0;
constexpr QRgb kInterest = 0xE0884A;
constexpr QRgb kBalance = 0x2E8B57;
constexpr QRgb kRate = 0x8E44AD;

double percentOf(Rate r) { return static_cast<double>(r.units()) / (Rate::kScale / 100); }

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
    steps->setName(QStringLiteral("金利"));
    steps->setPen(QPen(QColor::fromRgb(kRate), 2));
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

}  // namespace

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setDropShadowEnabled(false);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void ScheduleChart::setSchedule(const schedule::Schedule& s, schedule::YearBasis basis,
                                const schedule::Schedule* withoutPrepayments) {
    const bool calendar = basis == schedule::YearBasis::Calendar;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    const QFont font = this->font();
    c->setFont(font);
    c->legend()->setFont(font);
    c->setTitleFont(font);
    c->setTitle(calendar
                    ? QStringLiteral("暦年ごとの元金・利息（左軸）と12月末の残高（右軸）")
                    : QStringLiteral("返済年ごとの元金・利息（左軸）と返済年末の残高（右軸）"));

    auto* principal = new QBarSet(QStringLiteral("元金"));
    auto* interest = new QBarSet(QStringLiteral("利息"));
    principal->setColor(QColor::fromRgb(kPrincipal));
    interest->setColor(QColor::fromRgb(kInterest));
    principal->setBorderColor(QColor::fromRgb(kPrincipal));
    interest->setBorderColor(QColor::fromRgb(kInterest));
    auto* balance = new QLineSeries;
    balance->setName(QStringLiteral("残高"));
    balance->setPen(QPen(QColor::fromRgb(kBalance), 2));
    QStringList years;
    double largestYear = 0;
    double largestBalance = manYen(s.plan.monthlyPrincipal) + manYen(s.plan.bonusPrincipal);
    const std::vector<schedule::YearSpan> spans = schedule::yearTotals(s, basis);
    for (const schedule::YearSpan& y : spans) {
        principal->append(manYen(y.totals.principal));
        interest->append(manYen(y.totals.interest));
        balance->append(y.index, manYen(y.balance));
        years << QString::number(calendar ? y.year : y.year + 1);
        largestYear = std::max(largestYear, manYen(y.totals.payment));
        largestBalance = std::max(largestBalance, manYen(y.balance));
    }
    // The same loan without prepayments starts in the same year and runs as long or longer: its
    // years beyond this schedule's have no bars.
    QLineSeries* before = nullptr;
    if (withoutPrepayments) {
        before = new QLineSeries;
        before->setName(QStringLiteral("繰上げ返済なしの残高"));
        before->setPen(QPen(QColor::fromRgb(kBalance), 1.5, Qt::DashLine));
        for (const schedule::YearSpan& y : schedule::yearTotals(*withoutPrepayments, basis)) {
            before->append(y.index, manYen(y.balance));
            largestBalance = std::max(largestBalance, manYen(y.balance));
            if (y.index < years.size()) continue;
            principal->append(0);
            interest->append(0);
            years << QString::number(calendar ? y.year : y.year + 1);
        }
    }
    auto* bars = new QStackedBarSeries;
    bars->append(principal);
    bars->append(interest);
    bars->setBarWidth(0.8);
    c->addSeries(bars);
    c->addSeries(balance);
    if (before) c->addSeries(before);

    // The bars need a category axis, but one label a year does not fit a long term: it stays
    // hidden, and a value axis over the same places labels every fifth year (calendar years
    // ending in 0 or 5).
    auto* x = new QBarCategoryAxis;
    x->append(years);
    x->setVisible(false);
    auto* yearAxis = new QValueAxis;
    const int count = static_cast<int>(years.size());
    const int firstYear = spans.empty() ? 1 : calendar ? spans.front().year : 1;
    yearAxis->setRange(firstYear - 0.5, firstYear + count - 0.5);
    yearAxis->setTickType(QValueAxis::TicksDynamic);
    const int step = count > 50 ? 10 : count > 10 ? 5 : 1;
    yearAxis->setTickAnchor(step);
    yearAxis->setTickInterval(step);
    yearAxis->setLabelFormat(QStringLiteral("%d"));
    yearAxis->setLabelsFont(font);
    yearAxis->setGridLineVisible(false);
    yearAxis->setTitleText(calendar ? QStringLiteral("年") : QStringLiteral("年目"));
    yearAxis->setTitleFont(font);
    auto* left = new QValueAxis;
    left->setRange(0, largestYear * 1.05);
    left->setLabelFormat(QStringLiteral("%.0f"));
    left->setLabelsFont(font);
    auto* right = new QValueAxis;
    right->setRange(0, largestBalance * 1.05);
    right->setLabelFormat(QStringLiteral("%.0f"));
    right->setLabelsFont(font);
    right->setLabelsColor(QColor::fromRgb(kBalance));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(yearAxis, Qt::AlignBottom);
    c->addAxis(left, Qt::AlignLeft);
    c->addAxis(right, Qt::AlignRight);
    bars->attachAxis(x);
    bars->attachAxis(left);
    balance->attachAxis(x);
    balance->attachAxis(right);
    if (before) {
        before->attachAxis(x);
        before->attachAxis(right);
    }
    for (QValueAxis* axis : {left, right}) {
        axis->applyNiceNumbers();
        axis->setTitleText(QStringLiteral("万円"));
        axis->setTitleFont(font);
    }

    if (!s.events.rateChanges.empty()) {
        QLineSeries* rate = rateSteps(s, basis, firstYear);
        double highest = 0;
        for (const QPointF& p : rate->points()) highest = std::max(highest, p.y());
        c->addSeries(rate);
        auto* rateAxis = new QValueAxis;
        rateAxis->setRange(0, highest > 0 ? highest * 1.25 : 1);
        rateAxis->applyNiceNumbers();
        // As few labels as the amount axes, so that each is drawn whole in a low chart.
        rateAxis->setTickCount(3);
        rateAxis->setLabelFormat(QStringLiteral("%.2f"));
        rateAxis->setLabelsFont(font);
        rateAxis->setLabelsColor(QColor::fromRgb(kRate));
        rateAxis->setGridLineVisible(false);
        rateAxis->setTitleText(QStringLiteral("金利（%）"));
        rateAxis->setTitleFont(font);
        c->addAxis(rateAxis, Qt::AlignRight);
        rate->attachAxis(x);
        rate->attachAxis(rateAxis);
    }
}

}  // namespace polvenka::ui
