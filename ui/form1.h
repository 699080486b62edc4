#pragma once

#include <QHash>
#include <QMainWindow>

#include "pages/alert.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "ui/form1_layout.h"
#include "ui/page_bindings.h"
#include "ui/url_opener.h"

namespace polvenka::ui {

class TabControl;

// The main window: two tab pages of entry boxes, result labels and buttons. It computes nothing
// itself: it routes each event to the page logic or the entry behaviour.
class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // The alert answers bad input; the opener takes the About window's link to a browser.
    explicit Form1(Alert alert, UrlOpener opener = openInBrowser, QWidget* parent = nullptr);

  private:
    // The menu item: disables this window until the About window closes.
    void openAbout();
    void buildPage(int index, QWidget* page);
    QWidget* field(const char* control) const { return fields_.value(QLatin1String(control)); }
    template <typename Fields, typename Page>
    void run(const FieldBindings<Fields>& bindings, const Page& page,
             void (Page::*operation)(Fields&) const);
    void onButton(int page, form1::ButtonRole role);

    Alert alert_;
    UrlOpener opener_;
    LoanPage loanPage_;
    RepaymentPage repaymentPage_;
    TabControl* tabs_;
    QHash<QString, QWidget*> fields_;
};

}  // namespace polvenka::ui
