#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "compare/comparison.h"
#include "compare/what_if.h"
#include "costs/costs.h"
#include "pages/alert.h"
#include "plan/plan.h"

class QGridLayout;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTableView;

namespace polvenka::ui {

class CompareCharts;
class CompareModel;

// プラン比較: two to four plans as columns (the main window's plan, plans opened from files, and
// copies of them changed in place for a what-if), a name and a 基準 choice each, the table of
// their figures and differences, the charts, and their export. It computes nothing itself: the
// comparison evaluates each plan once, and the table, the CSV file and the command line show
// the same texts.
class CompareWindow : public QWidget {
    Q_OBJECT
  public:
    CompareWindow(QWidget* owner, Alert alert);

    static constexpr const char* kName = "CompareWindow";

    // The main window's plan, as the first column (or in place of the column it gave before);
    // where it has none, why.
    void setCurrentPlan(const std::optional<plan::Plan>& plan, const QString& problem);
    // A plan file as a new column; a file that cannot be used is said in the window, with the
    // alert.
    bool addFile(const QString& path);
    void duplicate(int column);
    void removeColumn(int column);
    void setBase(int column);
    // A what-if: the column's term, rate, rate rows ("61:1.5 121:2") and prepayments
    // ("61:1000000:短縮 121:500000:軽減") as typed (compare/what_if.h). A plan that does not
    // compute changes nothing, and why is returned in words naming the column and the row.
    struct WhatIf {
        QString years;
        QString rate;
        QString rateRows;
        QString prepayments;
    };
    std::optional<QString> editColumn(int column, const WhatIf& edit);
    // The column's costs in place of its own (a refinance's discharge and repayment fee kept);
    // panelProblem is what the costs panel said of a box it cannot read, refused as such.
    std::optional<QString> editCosts(int column, const costs::Costs& costs,
                                     const QString& panelProblem = {});
    // The column's costs in a dialog of the schedule window's costs panel: each change shown at
    // once, キャンセル puts back the costs it opened with.
    void openCosts(int column);

    bool writeCsv(const QString& path);
    bool writePng(const QString& path);
    bool writePdf(const QString& path);
    // The column's plan, named as the column, whole or not at all.
    bool saveColumn(int column, const QString& path);

    const compare::Comparison& comparison() const { return comparison_; }
    CompareModel* model() const { return model_; }
    // What the window last said: a refusal or a failed save; empty after a success.
    QString message() const;
    QString footnote() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A column was added, removed or copied: its controls made again.
    void rebuildColumns();
    // The figures changed: the table, the charts and the controls' texts follow.
    void refresh();
    void tell(const QString& text);
    void finishEdit(int column);
    void focusColumn(int column);
    // A refusal in words: "プラン2「30年」の繰上げ返済の2行目：…".
    QString said(const compare::WhatIfProblem& problem) const;
    // What the column's boxes hold.
    WhatIf typed(int column) const;
    void openFile();
    void exportCsv();
    void exportPng();
    void exportPdf();
    void previewPrint();
    void saveColumnAs(int column);
    void print(QPagedPaintDevice* device);
    bool save(const QString& path, const QByteArray& bytes);

    Alert alert_;
    compare::Comparison comparison_;
    int currentColumn_ = -1;  // the main window's plan, while it is shown
    QWidget* columns_;
    QGridLayout* grid_;
    QPushButton* addButton_;
    QTableView* table_;
    CompareModel* model_;
    CompareCharts* charts_;
    QLabel* message_;
    QLabel* footnote_;
};

}  // namespace polvenka::ui

// The library's entry point: the comparison window of owner, made or brought up, with the main
// window's plan (or why there is none).
extern "C" Q_DECL_EXPORT QWidget* polvenka_show_comparison(QWidget* owner,
                                                           const polvenka::plan::Plan* current,
                                                           const char* problem);
