#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "borrowing/borrowable.h"
#include "entry/entry_kind.h"
#include "pages/alert.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace polvenka::ui {

// The 借入可能額 window: from the income, how much can be borrowed. It computes nothing itself;
// the rules are borrowable()'s.
class BorrowingWindow : public QWidget {
    Q_OBJECT
  public:
    // Takes a loan amount and term (as the entry boxes show them) into the loan page.
    using LoanTaker = std::function<void(const QString& loan, const QString& years)>;

    // The screening rate box starts with the given text.
    BorrowingWindow(Alert alert, LoanTaker takeLoan, const QString& screeningRate,
                    QWidget* parent = nullptr);

  private:
    QLineEdit* addEntry(QGridLayout* grid, int row, const char* name, const char* caption,
                        const char* unit, EntryKind kind);
    QLabel* addResult(QGridLayout* grid, int row, const char* name, const char* caption,
                      const char* unit);
    // Shows the figures of the entries, or sounds the alert and changes nothing.
    void calculate();
    void showResult(QLabel* label, const std::string& text);
    void takeLoan();

    Alert alert_;
    LoanTaker takeLoan_;
    QLineEdit* income_;
    QLineEdit* ratio_;
    QLineEdit* rate_;
    QLineEdit* years_;
    QLineEdit* otherMonthly_;
    QLabel* ratioShown_;
    QLabel* monthlyLimit_;
    QLabel* amount_;
    QLabel* quotedAmount_;
    QLabel* quotedMonthly_;
    QLabel* noRoom_;
    QPushButton* useAmount_;
    std::optional<Borrowable> shown_;  // what the figures on display stand for
};

}  // namespace polvenka::ui
