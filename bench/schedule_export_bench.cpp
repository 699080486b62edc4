// Saving the schedule of a 99-year loan with prepayments and rate changes as a PDF file (and as
// a CSV file, for scale), and drawing it up after an edit in the prepayment list and after an
// edit of a cost (with costs, rate add-ons and the tax credit), on the offscreen platform. Wall
// time and the process's CPU time, medians of several rounds.
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "bench/timed.h"
#include "core/number_format.h"
#include "core/rate.h"
#include "pages/loan_page.h"
#include "ui/schedule/costs_panel.h"
#include "ui/schedule/event_list_model.h"
#include "ui/schedule/events_panel.h"
#include "ui/schedule/schedule_window.h"
#include "ui/shared/application.h"

namespace {

using polvenka::bench::Cost;
using polvenka::bench::median;
using polvenka::bench::timed;

void row(const char* what, Cost c, const char* target) {
    std::printf("%-44s %8.1f %8.1f %8s\n", what, c.wall, c.cpu, target);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    polvenka::ui::setUpApplication();
    using polvenka::ui::EventListModel;
    const polvenka::LoanFields f{"30,000,000", "10,000,000", "99", "2.5", "", "", ""};
    QWidget owner;
    auto* window =
        new polvenka::ui::ScheduleWindow(&owner, *polvenka::LoanPage::calculate(f).quote);
    window->setDates({{2027, 1}, {6, 12}});
    // A prepayment every five years that lowers the payment (the term stays 99 years), a one-off
    // one, and two rate changes.
    EventListModel* prepayments = window->events()->prepaymentModel();
    prepayments->appendRow();
    prepayments->setData(prepayments->index(0, 3), 1, Qt::EditRole);
    prepayments->setData(prepayments->index(0, 5), QStringLiteral("5"), Qt::EditRole);
    prepayments->appendRow();
    prepayments->setData(prepayments->index(1, 2), QStringLiteral("200,000"), Qt::EditRole);
    EventListModel* rates = window->events()->rateModel();
    rates->appendRow();
    rates->appendRow();
    // Costs with both rate add-ons, borrowed, and the tax credit, on the 諸費用 page.
    polvenka::costs::Costs costs;
    costs.fee = polvenka::costs::Fee::Percent;
    costs.feePercent = *polvenka::parseRate("2.2");
    costs.guarantee = polvenka::costs::Guarantee::RateAddOn;
    costs.guaranteeRate = *polvenka::parseRate("0.2");
    costs.insurance = polvenka::costs::InsuranceAddOn{*polvenka::parseRate("0.1"), 13, 120};
    costs.stampTax = polvenka::costs::StampTax::Auto;
    costs.registration = polvenka::costs::Registration::Purchase;
    costs.borrowed = true;
    window->costs()->setCosts(costs);
    polvenka::tax_credit::CreditInputs credit;
    credit.moveIn = {2027, 1};
    credit.price = *polvenka::parseMoney("40000000");
    window->credit()->setInputs(credit);
    window->findChild<QTabWidget*>(QStringLiteral("planTabs"))->setCurrentIndex(1);
    auto* scrivener = window->findChild<QLineEdit*>(QStringLiteral("scrivener"));
    window->show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("schedule.pdf"));
    const QString csv = folder.filePath(QStringLiteral("schedule.csv"));
    int pages = 0;
    window->writePdf(pdf, [&pages](int, int all) {
        pages = all;
        return true;
    });  // the fonts' first use, for both
    std::vector<Cost> pdfs, csvs, edits, costEdits, paints;
    for (int round = 0; round < 7; ++round) {
        pdfs.push_back(timed([&] { window->writePdf(pdf); }));
        csvs.push_back(timed([&] { window->writeCsv(csv); }));
        paints.push_back(timed([&] { window->repaint(); }));
        edits.push_back(timed([&] {
            prepayments->setData(prepayments->index(1, 2),
                                 QString::number(200'000 + 10'000 * round), Qt::EditRole);
            window->repaint();
        }));
        costEdits.push_back(timed([&] {
            scrivener->setText(QString::number(100'000 + 1'000 * round));
            window->repaint();
        }));
    }
    std::printf("%-44s %8s %8s %8s\n", "99 years with events (median of 7)", "wall ms", "cpu ms",
                "target");
    std::printf("%zu table rows, %d PDF pages\n", window->currentSchedule().rows.size(), pages);
    row("PDF file", median(pdfs), "1000 ms");
    row("CSV file", median(csvs), "");
    row("painting the window again", median(paints), "");
    row("an edit in the prepayment list, painted", median(edits), "16 ms");
    row("an edit of a cost, painted", median(costEdits), "16 ms");
    return 0;
}
