#include "ui/compare/compare_charts.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "compare/chart_points.h"
#include "ui/compare/line_styles.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Whole yen in units of 10,000 yen (万円), which is how the axes are labelled.
double manYen(Money m) { return toDouble(m) / 10000; }

QChartView* makeView(const char* name, const char* title, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(qs(title));
    // The table holds every figure; the charts are pictures of it.
    view->setAccessibleDescription(qs("数字はすべて表にあります。"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumSize(240, 200);
    QChart* chart = view->chart();
    chart->setTitle(qs(title));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Each plan's own line in the legend, dashes and all, as in the table's header.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return view;
}

// A round step for an axis up to top: 1, 2 or 5 times a power of ten, about five of them.
double roundTop(double top) {
    if (top <= 0) return 1;
    const double rough = top / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double norm = rough / magnitude;
    const double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
    return std::ceil(top / step - 1e-9) * step;
}

void fill(QChartView* view, const compare::Comparison& c, bool balances) {
    QChart* chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const QFont font = view->font();
    chart->setFont(font);
    chart->setTitleFont(font);
    chart->legend()->setFont(font);
    double right = 1, top = 0;
    std::vector<QLineSeries*> lines;
    for (int i = 0; i < c.size(); ++i) {
        const schedule::Schedule& s = c.column(i).figures.schedule;
        const std::vector<compare::Point> points =
            balances ? compare::balancePoints(s) : compare::paymentSteps(s);
        QList<QPointF> xy;
        xy.reserve(static_cast<qsizetype>(points.size()));
        for (const compare::Point& p : points) {
            xy.append({p.years, manYen(p.amount)});
            right = std::max(right, p.years);
            top = std::max(top, manYen(p.amount));
        }
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString(c.column(i).name));
        series->setPen(linePen(i));
        series->replace(xy);
        chart->addSeries(series);
        lines.push_back(series);
    }
    auto* years = new QValueAxis;
    years->setTitleText(qs("経過年数（年）"));
    years->setRange(0, std::ceil(right / 5) * 5);
    years->setLabelFormat(QStringLiteral("%d"));
    years->setTickType(QValueAxis::TicksDynamic);
    years->setTickAnchor(0);
    years->setTickInterval(right > 40 ? 10 : 5);
    auto* amounts = new QValueAxis;
    amounts->setTitleText(qs("万円"));
    amounts->setRange(0, roundTop(top));
    amounts->setLabelFormat(top < 50 ? QStringLiteral("%.1f") : QStringLiteral("%d"));
    for (QValueAxis* axis : {years, amounts}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
    chart->addAxis(years, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    for (QLineSeries* s : lines) {
        s->attachAxis(years);
        s->attachAxis(amounts);
    }
}

}  // namespace

CompareCharts::CompareCharts(QWidget* parent)
    : QWidget(parent),
      balances_(makeView("balanceChart", "残高の推移", this)),
      payments_(makeView("paymentChart", "毎月返済額の推移", this)) {
    setObjectName(QStringLiteral("charts"));
    setAccessibleName(qs("グラフ"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(balances_);
    row->addWidget(payments_);
}

void CompareCharts::setComparison(const compare::Comparison& c) {
    comparison_ = &c;
    fill(balances_, c, true);
    fill(payments_, c, false);
}

void CompareCharts::render(QPainter* painter, const QRectF& target, const QFont& font) {
    if (!comparison_) return;
    // Each chart is laid out anew at the size it has on paper, in the view's pixels, so that
    // its text comes out at the font's size: the window's charts scaled up to the page would
    // keep their proportions and draw their text small.
    const qreal gap = target.height() * 0.04;
    const qreal height = (target.height() - gap) / 2;
    for (const bool balances : {true, false}) {
        const QChartView* shown = balances ? balances_ : payments_;
        std::unique_ptr<QChartView> view(makeView(shown->objectName().toLatin1().constData(),
                                                  balances ? "残高の推移" : "毎月返済額の推移",
                                                  nullptr));
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->setFrameShape(QFrame::NoFrame);
        view->setFont(font);
        const qreal scale = view->logicalDpiX() / qreal(painter->device()->logicalDpiX());
        view->resize(qRound(target.width() * scale), qRound(height * scale));
        fill(view.get(), *comparison_, balances);
        view->show();
        view->chart()->resize(view->viewport()->size());
        if (QGraphicsLayout* layout = view->chart()->layout()) layout->activate();
        const QRectF place(target.left(), target.top() + (balances ? 0 : height + gap),
                           target.width(), height);
        view->render(painter, place, view->viewport()->rect());
    }
}

}  // namespace polvenka::ui
