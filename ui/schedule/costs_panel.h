#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "costs/costs.h"
#include "pages/alert.h"
#include "schedule/repayment_schedule.h"
#include "tax_credit/housing_loan_credit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace polvenka::ui {

// The schedule window's entry of what the loan costs besides its interest (諸費用): each cost
// in a box with the entry boxes' rules, or a choice. Each change is reported at once.
class CostsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CostsPanel(Alert alert, QWidget* parent = nullptr);

    // The costs as the boxes hold them; a box that holds no rate counts as empty (problem()
    // says why).
    costs::Costs costs() const;
    // The costs given, in place of those shown; changed() is emitted once.
    void setCosts(const costs::Costs& costs);
    // Why a box cannot be read, in words; empty when every box can.
    QString problem() const;

  signals:
    void changed();

  private:
    QComboBox* fee_;
    QLineEdit* feePercent_;
    QLineEdit* feeAmount_;
    QComboBox* guarantee_;
    QLineEdit* guaranteeAmount_;
    QLineEdit* guaranteeRate_;
    QLineEdit* insuranceRate_;
    QLineEdit* insuranceFrom_;
    QLineEdit* insuranceTo_;
    QComboBox* stampTax_;
    QComboBox* registration_;
    QLineEdit* scrivener_;
    QLineEdit* other_;
    QComboBox* payment_;
    // A refinance's costs (the old mortgage discharged, the old lender's fee), which the panel
    // does not show: kept as the plan gave them, so that saving it again keeps them.
    unsigned dischargedProperties_ = 0;
    Money repaymentFee_;
};

// The inputs of 住宅ローン控除: the move-in month, the home and the household, its price, and
// the optional income and tax figures. Unchecked, no credit is reckoned.
class CreditPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CreditPanel(Alert alert, QWidget* parent = nullptr);

    std::optional<tax_credit::CreditInputs> inputs() const;
    // The inputs given (none: unchecked, the boxes as they were); changed() is emitted once.
    void setInputs(const std::optional<tax_credit::CreditInputs>& inputs);
    // The move-in month shown while none has been chosen: the loan's first month.
    void suggestMoveIn(schedule::YearMonth month);

  signals:
    void changed();

  private:
    // A refinanced loan's balance repaid, which the panel does not show: kept as given.
    std::optional<Money> refinancedBalance_;
    QGroupBox* box_;
    QSpinBox* moveInYear_;
    QSpinBox* moveInMonth_;
    QComboBox* home_;
    QComboBox* performance_;
    QCheckBox* family_;
    QLineEdit* price_;
    QLineEdit* income_;
    QLineEdit* incomeTax_;
    QLineEdit* taxableIncome_;
    bool moveInChosen_ = false;
    // An amount box shows 0 as empty: a plan's 0 given for an optional figure is kept as given
    // until its box is edited.
    bool zeroGiven_[3] = {false, false, false};
};

}  // namespace polvenka::ui
