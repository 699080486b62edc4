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

}  // namespace

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setDropShadowEnabled(false);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void ScheduleChart::setSchedule(const schedule::Schedule& s, schedule::YearBasis basis) {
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
    auto* bars = new QStackedBarSeries;
    bars->append(principal);
    bars->append(interest);
    bars->setBarWidth(0.8);
    c->addSeries(bars);
    c->addSeries(balance);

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
    for (QValueAxis* axis : {left, right}) {
        axis->applyNiceNumbers();
        axis->setTitleText(QStringLiteral("万円"));
        axis->setTitleFont(font);
    }
}

}  // namespace polvenka::ui
