#pragma once

#include <QWidget>
#include <optional>

#include "entry/entry_kind.h"
#include "pages/alert.h"
#include "plan/plan.h"
#include "plan/plan_figures.h"
#include "refinance/refinance.h"

class QCheckBox;
class QPushButton;
class QChartView;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace polvenka::ui {

// The 借り換え window: the loan of the plan it was opened on (refinanced after the instalments
// paid), or a lender's statement, against a new loan that repays it with its costs; the two
// sides and the difference in a table, and the cumulative difference month by month in a chart.
// It computes nothing itself: the rules are refinance::compare's.
class RefinanceWindow : public QWidget {
    Q_OBJECT
  public:
    // The plan's loan runs with its costs, reckoned by the tables.
    RefinanceWindow(const plan::Plan& plan, const plan::RuleTables& tables, Alert alert,
                    QWidget* parent = nullptr);

    // Opened again on another plan.
    void setPlan(const plan::Plan& plan, const plan::RuleTables& tables);

    // What the entries describe, or nothing with the refusal shown and the alert sounded.
    void calculate();
    const std::optional<refinance::Comparison>& shown() const { return shown_; }

    // Each side of the comparison shown as a plan: saved whole or not at all, or both opened in
    // the comparison window as two columns. False (said in the window, with the alert) when
    // there is no such plan or it cannot be written.
    enum class Side { Current, New };
    bool saveSide(Side side, const QString& path);
    QWidget* compareSides();
    // What the window says of the sides' plans: what they leave out, or why there is none.
    QString sidesNote() const;

  private:
    QLineEdit* addEntry(QGridLayout* grid, int row, const char* name, const char* caption,
                        const char* unit, EntryKind kind);
    std::optional<refinance::Input> input(refinance::Refusal& refused);
    void showComparison();
    void showRefusal(const QString& text);
    void chooseForm();
    void saveSideAs(Side side);
    std::optional<plan::Plan> sidePlan(Side side, QString* note) const;

    Alert alert_;
    std::optional<refinance::RunningLoan> planLoan_;  // the plan's, when it computes
    std::optional<plan::Plan> opened_;                // the plan it was opened on
    // The plan's 住宅ローン控除, continued on the new loan (not a ペアローン's two).
    std::optional<tax_credit::CreditInputs> credit_;
    const tax_credit::CreditTable* creditTable_ = nullptr;
    QRadioButton* fromPlan_;
    QRadioButton* fromStatement_;
    QLabel* planSummary_;
    QLineEdit* after_;
    QLineEdit* balance_;
    QLineEdit* monthsLeft_;
    QLineEdit* currentRate_;
    QLineEdit* currentPayment_;
    QLineEdit* newRate_;
    QLineEdit* newYears_;
    QLineEdit* newBonusPart_;
    QComboBox* rounding_;
    QLineEdit* feeRate_;
    QLineEdit* guarantee_;
    QCheckBox* registration_;
    QLineEdit* properties_;
    QLineEdit* repaymentFee_;
    QLineEdit* scrivener_;
    QLineEdit* otherCosts_;
    QCheckBox* borrowCosts_;
    QLineEdit* refund_;
    QLabel* refusal_;
    QTableWidget* table_;
    QLabel* merit_;
    QLabel* breakEven_;
    QChartView* chart_;
    QPushButton* saveCurrent_;
    QPushButton* saveNew_;
    QPushButton* compare_;
    QLabel* sidesNote_;
    QLabel* rules_;
    std::optional<refinance::Input> shownInput_;
    std::optional<refinance::Comparison> shown_;
};

}  // namespace polvenka::ui

// The window's entry point in its library, which the program loads when it is first opened:
// shows the window of owner on the plan, creating it or bringing it up.
extern "C" Q_DECL_EXPORT QWidget* polvenka_show_refinance(QWidget* owner,
                                                          const polvenka::plan::Plan* plan,
                                                          const polvenka::plan::RuleTables* tables);
