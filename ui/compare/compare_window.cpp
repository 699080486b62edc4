/*
 * Runs the comparison window: a grid of controls for each plan column, above a table and its
 * charts, with CSV, PNG, PDF, print and plan-file output. Every edit goes into comparison_, and
 * refresh then passes it to the model and the charts. A change in the number of columns goes
 * through rebuildColumns instead, which makes the whole grid again and ends in refresh.
 * currentColumn_ tracks the column holding the main window's plan, so a later showing replaces it
 * rather than adding another. Refusals sound the alert and are told in the message label.
 */
#include "ui/compare/compare_window.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calc_plan.h"
#include "app/compare_command.h"
#include "app/whole_file.h"
#include "plan/plan_file.h"
#include "ui/compare/compare_charts.h"
#include "ui/compare/compare_model.h"
#include "ui/compare/compare_print.h"
#include "ui/schedule/costs_panel.h"
#include "ui/shared/entry_line_edit.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// Shown under the table and drawn after the table when printed.
constexpr const char* kFootnote =
    "差は、各プランの数字から基準のプランの数字を引いたものです（期間・完済年月は年と月、金利・"
    "返済方法は同じか異なるか）。金利は入力した利率と金利変更の行（その回から）です。"
    "毎月返済額（最高）は最終回の精算も含みます。総支払額は返済総額に現金で払う諸費用を加えた額、"
    "実質負担は総支払額から住宅ローン控除の合計を引いた額です。グラフの横軸は、各プランの返済"
    "開始の前月からの年数です。ここでの変更は各列の試算で、元のプランやファイルは変わりません"
    "（保存…で列をプランファイルに保存できます）。金利変更は「回:年利率」、繰上げ返済は"
    "「回:金額:短縮か軽減」を空白で区切って並べます（繰上げ返済は続けて「:賞与分へ金額」"
    "「:5年ごと」「:300回まで」も書けます）。";

// A table a keyboard user leaves with Tab, as every table of the program.
class ComparisonTable : public QTableView {
  public:
    using QTableView::QTableView;
};

// Every file dialog starts in the user's documents folder.
QString folder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

// The model is given comparison_ itself and keeps a reference to it, so after each refresh the
// table reads the comparison as it then is.
CompareWindow::CompareWindow(QWidget* owner, Alert alert)
    : QWidget(owner, Qt::Window),
      alert_(std::move(alert)),
      comparison_(app::installedComparison()),
      columns_(new QWidget(this)),
      grid_(new QGridLayout(columns_)),
      addButton_(new QPushButton(qs("ファイルから追加(&A)…"), this)),
      table_(new ComparisonTable(this)),
      model_(new CompareModel(comparison_, this)),
      charts_(new CompareCharts(this)),
      message_(new QLabel(this)),
      footnote_(new QLabel(qs(kFootnote), this)) {
    // polvenka_show_comparison uses kName to find an existing window among owner's direct
    // children.
    setObjectName(QLatin1String(kName));
    setWindowTitle(qs("プラン比較"));
    setAccessibleName(qs("プラン比較"));

    auto* buttons = new QHBoxLayout;
    addButton_->setObjectName(QStringLiteral("addButton"));
    addButton_->setAccessibleName(qs("ファイルからプランを追加"));
    addButton_->setToolTip(qs("保存したプランを列に加えます（4つまで）。"));
    connect(addButton_, &QPushButton::clicked, this, &CompareWindow::openFile);
    buttons->addWidget(addButton_);
    // Each of the other buttons gets an object name for lookup, an accessible name and a slot on
    // this window.
    const auto addButton = [this, buttons](const char* name, const char* text,
                                           const char* accessible, auto slot) {
        auto* button = new QPushButton(qs(text), this);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(qs(accessible));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    addButton("csvButton", "CSV保存(&C)…", "比較表をCSVファイルに保存", &CompareWindow::exportCsv);
    addButton("pngButton", "グラフをPNG保存(&G)…", "グラフをPNGファイルに保存",
              &CompareWindow::exportPng);
    addButton("printButton", "印刷(&P)…", "比較表とグラフを印刷", &CompareWindow::previewPrint);
    addButton("pdfButton", "PDF保存(&D)…", "比較表とグラフをPDFファイルに保存",
              &CompareWindow::exportPdf);
    buttons->addStretch();

    columns_->setObjectName(QStringLiteral("columns"));
    columns_->setAccessibleName(qs("プランごとの名前・基準・試算"));
    grid_->setContentsMargins(0, 0, 0, 0);

    table_->setObjectName(QStringLiteral("compareTable"));
    table_->setAccessibleName(qs("比較表"));
    table_->setAccessibleDescription(
        qs("行は項目、列はプランです。前半が各プランの数字、「基準」の行のあとが基準との差です。"));
    table_->setModel(model_);
    // Tab belongs to the window's controls, not to moving among cells.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Leaves room for the header's line samples, which are 36 by 12.
    table_->horizontalHeader()->setIconSize(QSize(36, 12));
    table_->setWordWrap(false);

    // The splitter cannot shrink the charts below this height.
    charts_->setMinimumHeight(220);

    message_->setObjectName(QStringLiteral("message"));
    message_->setAccessibleName(qs("お知らせ"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet(QStringLiteral("color: #9C0006"));
    // Hidden until tell has something to say.
    message_->hide();
    footnote_->setObjectName(QStringLiteral("footnote"));
    footnote_->setAccessibleName(qs("注記"));
    footnote_->setWordWrap(true);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("tableAndCharts"));
    split->setAccessibleName(qs("比較表とグラフの境界"));
    split->addWidget(table_);
    split->addWidget(charts_);
    // Neither pane can be dragged shut. Of any spare height, the table gets 3 parts in 5.
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(columns_);
    layout->addWidget(message_);
    layout->addWidget(split, 1);
    layout->addWidget(footnote_);
    resize(980, 860);
    // Fills the grid for the comparison as installed. Because it ends in refresh, it also fills
    // the table and charts.
    rebuildColumns();
}

QString CompareWindow::message() const {
    // isVisible is also false while the window itself is hidden, so a message told before the
    // window is shown reads as empty here.
    return message_->isVisible() ? message_->text() : QString();
}

QString CompareWindow::footnote() const { return footnote_->text(); }

// An empty text hides the label and announces nothing.
void CompareWindow::tell(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    // Said at once to a screen reader, as the alert sound is heard.
    QAccessibleEvent event(message_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void CompareWindow::setCurrentPlan(const std::optional<plan::Plan>& p, const QString& problem) {
    // With no plan, only the problem is told. The columns stay as they are.
    if (!p) {
        tell(qs("表示中のプランは比較に加えられません：") + problem);
        return;
    }
    const std::string name = p->name.empty() ? std::string("現在のプラン") : p->name;
    std::optional<plan::FileProblem> refused;
    // Once the main window's plan has a column, a later call replaces that column's plan and name
    // instead of adding another. Repeated showings therefore keep one column for it.
    if (currentColumn_ >= 0) {
        refused = comparison_.replace(currentColumn_, *p);
        if (!refused) comparison_.rename(currentColumn_, name);
    } else {
        refused = comparison_.add(*p, name);
        // The new column is the last one. With two columns before, its index is 2.
        if (!refused) currentColumn_ = comparison_.size() - 1;
    }
    if (refused) {
        tell(qs("表示中のプランは比較に加えられません：") +
             qs(plan::describe(*refused, plan::Language::Japanese)));
        return;
    }
    tell({});
    rebuildColumns();
}

bool CompareWindow::addFile(const QString& path) {
    // The count is checked before the file is read, so a full comparison refuses without opening
    // the file.
    if (comparison_.size() >= compare::kMaxColumns) {
        alert_();
        tell(qs("比べられるプランは4つまでです。"));
        return false;
    }
    if (const std::optional<QString> why =
            app::addPlanFile(comparison_, path, app::Language::Japanese)) {
        alert_();
        tell(qs("プランを加えられませんでした。") + *why);
        return false;
    }
    tell({});
    rebuildColumns();
    return true;
}

void CompareWindow::duplicate(int column) {
    // A true return is taken as a refusal and told as the column limit.
    if (comparison_.duplicate(column)) {
        alert_();
        tell(qs("比べられるプランは4つまでです。"));
        return;
    }
    tell({});
    rebuildColumns();
    // The button pressed is gone with the controls made again: the keyboard goes on at the
    // copy's name, the first thing to change in it.
    focusColumn(comparison_.size() - 1);
}

void CompareWindow::removeColumn(int column) {
    // currentColumn_ follows the removal. With the current plan at 2, removing column 0 moves it
    // to 1, removing 3 leaves it at 2, and removing 2 clears it to -1.
    comparison_.remove(column);
    if (column == currentColumn_)
        currentColumn_ = -1;
    else if (column < currentColumn_)
        --currentColumn_;
    rebuildColumns();
    // Focus goes to the column that took the removed one's place, or to the new last column.
    // Removing the last of three focuses column 1. With no columns left, focus goes to the add
    // button.
    if (comparison_.size() > 0)
        focusColumn(std::min(column, comparison_.size() - 1));
    else
        addButton_->setFocus();
}

void CompareWindow::focusColumn(int column) {
    // The name boxes are numbered from 1, so column 0's is name1. If no such box is found, the
    // focus stays where it was.
    if (auto* name = columns_->findChild<QLineEdit*>(QStringLiteral("name%1").arg(column + 1)))
        name->setFocus(Qt::TabFocusReason);
}

void CompareWindow::setBase(int column) {
    // The base changes figures and differences, not the controls, so refresh is enough.
    comparison_.setBase(column);
    refresh();
}

namespace {

// A list box's text as the what-if reads it: full-width digits, colons and spaces, as an input
// method types them, in their ASCII forms.
std::string listText(const QString& typed) {
    // For example, ６１：１．５ becomes 61:1.5.
    return typed.normalized(QString::NormalizationForm_KC).toStdString();
}

}  // namespace

QString CompareWindow::said(const compare::WhatIfProblem& problem) const {
    // The problem is phrased with the name its column has now.
    return qs(compare::whatIfProblemJapanese(problem, comparison_.column(problem.column).name));
}

std::optional<QString> CompareWindow::editColumn(int column, const WhatIf& edit) {
    // The four texts are read against the column's current plan. Only the two lists are
    // normalised; the term and rate go in as typed.
    const compare::WhatIfPlan read =
        compare::withWhatIf(comparison_.column(column).plan,
                            {edit.years.toStdString(), edit.rate.toStdString(),
                             listText(edit.rateRows), listText(edit.prepayments)},
                            column);
    // A text that does not read returns its problem and leaves the comparison untouched.
    if (!read.plan) return said(read.problem);
    const plan::Plan& was = comparison_.column(column).plan;
    // An unchanged plan is not replaced. Keystrokes that change nothing, and the focus-out after a
    // change already applied, end here.
    if (*read.plan == was) return std::nullopt;
    // A refusal that names no box of its own is said of the box that changed.
    const compare::WhatIfBox edited = read.plan->years != was.years ? compare::WhatIfBox::Years
                                      : read.plan->rate != was.rate ? compare::WhatIfBox::Rate
                                      : read.plan->rateChanges != was.rateChanges
                                          ? compare::WhatIfBox::RateRows
                                          : compare::WhatIfBox::Prepayments;
    // replace may still refuse a plan that read. The box named is the first that differs, in the
    // order term, rate, rate rows, prepayments.
    if (const std::optional<plan::FileProblem> refused = comparison_.replace(column, *read.plan))
        return said(compare::whatIfProblem(column, edited, *refused));
    // The table and charts are redrawn only after the comparison has taken the plan.
    refresh();
    return std::nullopt;
}

std::optional<QString> CompareWindow::editCosts(int column, const costs::Costs& c,
                                                const QString& panelProblem) {
    // A problem found by the panel is told as the costs box's, without the plan being tried.
    if (!panelProblem.isEmpty()) {
        compare::WhatIfProblem problem;
        problem.column = column;
        problem.box = compare::WhatIfBox::Costs;
        problem.said = panelProblem.toStdString();
        return said(problem);
    }
    plan::Plan p = comparison_.column(column).plan;
    // The panel has no boxes for a refinance's discharge and the old lender's fee: kept.
    costs::Costs edited = c;
    edited.dischargedProperties = p.costs.dischargedProperties;
    edited.repaymentFee = p.costs.repaymentFee;
    // Once the two kept fields are copied over, costs equal to the plan's change nothing, and
    // replace is skipped.
    if (edited == p.costs) return std::nullopt;
    p.costs = edited;
    if (const std::optional<plan::FileProblem> refused = comparison_.replace(column, p))
        return said(compare::whatIfProblem(column, compare::WhatIfBox::Costs, *refused));
    refresh();
    return std::nullopt;
}

void CompareWindow::openCosts(int column) {
    // Columns are numbered from 1 to the user, as in the grid.
    const QString plan = qs("プラン") + QString::number(column + 1);
    // The costs as they were when the dialog opened, put back on cancel.
    const costs::Costs before = comparison_.column(column).plan.costs;
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("costsDialog"));
    dialog->setAccessibleName(plan + qs("の諸費用"));
    dialog->setWindowTitle(plan + qs("「") + qs(comparison_.column(column).name) +
                           qs("」の諸費用"));
    // The dialog deletes itself when closed. The panel and message captured below are its children
    // and go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* panel = new CostsPanel(alert_, dialog);
    panel->setObjectName(QStringLiteral("costsPanel"));
    panel->setAccessibleName(plan + qs("の諸費用"));
    panel->setCosts(before);
    auto* note = new QLabel(qs("変更はすぐに比較表に表れます。キャンセルで開いたときの諸費用に"
                               "戻ります。"),
                            dialog);
    note->setObjectName(QStringLiteral("costsNote"));
    note->setWordWrap(true);
    auto* message = new QLabel(dialog);
    message->setObjectName(QStringLiteral("costsMessage"));
    message->setAccessibleName(qs("お知らせ"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setStyleSheet(QStringLiteral("color: #9C0006"));
    message->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("costsButtons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(qs("OK"));
    ok->setObjectName(QStringLiteral("costsOk"));
    ok->setAccessibleName(qs("この諸費用で閉じる"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(qs("キャンセル"));
    cancel->setObjectName(QStringLiteral("costsCancel"));
    cancel->setAccessibleName(qs("開いたときの諸費用に戻して閉じる"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(note);
    layout->addWidget(panel);
    layout->addWidget(message);
    layout->addWidget(buttons);

    // Each change that computes is the column's at once; one that does not is said here.
    const auto apply = [this, column, panel, message] {
        // Returns the refusal, or nothing when the costs took. The message is shown only when
        // there is a refusal.
        const std::optional<QString> refused = editCosts(column, panel->costs(), panel->problem());
        message->setText(refused.value_or(QString()));
        message->setVisible(refused.has_value());
        return refused;
    };
    // Each change in the panel is applied at once, so the table follows while the dialog is open.
    connect(panel, &CostsPanel::changed, dialog, apply);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, message, apply] {
        // OK closes the dialog only when the costs apply. Otherwise it stays open with its
        // message, and both the alert sound and an accessibility alert tell of it.
        if (!apply()) {
            dialog->accept();
            return;
        }
        alert_();
        QAccessibleEvent event(message, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    });
    // キャンセル and Escape alike.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Any rejection, whether Cancel or Escape, puts the opening costs back. Its result is not
    // told.
    connect(dialog, &QDialog::rejected, this,
            [this, column, before] { editCosts(column, before); });
    // Window-modal: the comparison window takes no input while the dialog is up, yet open returns
    // at once.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

CompareWindow::WhatIf CompareWindow::typed(int column) const {
    // Reads a column's four boxes by their object names. A box that is not found leaves its text
    // empty.
    WhatIf edit;
    const QString n = QString::number(column + 1);
    QString* const texts[] = {&edit.years, &edit.rate, &edit.rateRows, &edit.prepayments};
    const char* const names[] = {"years", "rate", "rateRows", "prepayments"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (auto* box = columns_->findChild<QLineEdit*>(QLatin1String(names[i]) + n))
            *texts[i] = box->text();
    return edit;
}

void CompareWindow::finishEdit(int column) {
    // An edit left unfinished (a term the page refuses, a rate half typed) is answered by the
    // alert and said, and the column's last values that computed come back.
    // Either way the lists are then shown as the column's plan holds them.
    const std::optional<QString> refused = editColumn(column, typed(column));
    if (refused) {
        alert_();
        tell(qs("試算を計算できません。") + *refused);
    }
    // The lists are always rewritten as rateRowsText and prepaymentsText write them from the plan,
    // so full-width or extra-spaced typing is replaced. The term and rate are reset only after a
    // refusal.
    const plan::Plan& p = comparison_.column(column).plan;
    const QString n = QString::number(column + 1);
    std::vector<std::pair<const char*, QString>> values = {
        {"rateRows", qs(compare::rateRowsText(p.rateChanges))},
        {"prepayments", qs(compare::prepaymentsText(p.prepayments))}};
    if (refused) {
        values.emplace_back("years", QString::number(p.years));
        values.emplace_back("rate", qs(p.rate));
    }
    // Only a box whose text differs is set, since setting new text sends textChanged and calls
    // editColumn again.
    for (const auto& [name, value] : values)
        if (auto* box = columns_->findChild<QLineEdit*>(QLatin1String(name) + n);
            box && box->text() != value)
            box->setText(value);
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the boxes given a column property in rebuildColumns carry one. For them, a focus-out or
    // Return/Enter finishes that column's edit. The event is always passed on, never consumed.
    const QVariant column = watched->property("column");
    if (column.isValid()) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (event->type() == QEvent::FocusOut || enter) finishEdit(column.toInt());
    }
    return QWidget::eventFilter(watched, event);
}

void CompareWindow::rebuildColumns() {
    // The controls of every column, made again: a column added or taken away moves the others.
    // Deleted later (a button clicked may be among them), but gone from view and from the
    // names at once.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // With the old names cleared, focusColumn, typed and finishEdit find only the new
            // controls.
            w->setObjectName(QString());
            for (QObject* child : w->findChildren<QObject*>()) child->setObjectName(QString());
            // Unparented, so the widget leaves columns_ now rather than when it is deleted.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // The old group of base buttons goes too. A new group is made below.
    for (QButtonGroup* group : columns_->findChildren<QButtonGroup*>()) group->deleteLater();
    // Rows 0 to 6 are captioned. Row 7, each column's action buttons, has no caption.
    const char* const captions[] = {"名前",
                                    "基準",
                                    "期間（年）",
                                    "金利（%）",
                                    "金利変更（回:%）",
                                    "繰上げ返済（回:金額:種類）",
                                    "諸費用"};
    for (int row = 0; row < static_cast<int>(std::size(captions)); ++row) {
        auto* label = new QLabel(qs(captions[row]), columns_);
        label->setObjectName(QStringLiteral("caption%1").arg(row));
        grid_->addWidget(label, row, 0);
    }
    // The button ids are column indexes, passed straight to setBase when a button is clicked.
    auto* bases = new QButtonGroup(columns_);
    bases->setObjectName(QStringLiteral("bases"));
    for (int i = 0; i < comparison_.size(); ++i) {
        const compare::Column& c = comparison_.column(i);
        const QString number = QString::number(i + 1);
        const QString plan = qs("プラン") + number;
        auto* name = new QLineEdit(qs(c.name), columns_);
        name->setObjectName(QStringLiteral("name") + number);
        name->setAccessibleName(plan + qs("の名前"));
        // The name is taken on each keystroke. A rename changes no column count, so refresh is
        // enough and the boxes are not rebuilt.
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            comparison_.rename(i, text.toStdString());
            refresh();
        });
        auto* base = new QRadioButton(qs("基準にする"), columns_);
        base->setObjectName(QStringLiteral("base") + number);
        base->setAccessibleName(plan + qs("を基準にする"));
        base->setChecked(i == comparison_.base());
        bases->addButton(base, i);
        QLineEdit* years = new EntryLineEdit(EntryKind::Years, alert_, columns_);
        years->setObjectName(QStringLiteral("years") + number);
        years->setAccessibleName(plan + qs("の期間（年）"));
        years->setText(QString::number(c.plan.years));
        QLineEdit* rate = new EntryLineEdit(EntryKind::Rate, alert_, columns_);
        rate->setObjectName(QStringLiteral("rate") + number);
        rate->setAccessibleName(plan + qs("の金利（%）"));
        rate->setText(qs(c.plan.rate));
        rate->setToolTip(qs("当初の金利（%）。"));
        auto* rateRows = new QLineEdit(qs(compare::rateRowsText(c.plan.rateChanges)), columns_);
        rateRows->setObjectName(QStringLiteral("rateRows") + number);
        rateRows->setAccessibleName(plan + qs("の金利変更（回:金利）"));
        rateRows->setToolTip(
            qs("「61:1.5 121:2」のように、その回からの金利を空白で区切って並べます。"));
        rateRows->setAccessibleDescription(rateRows->toolTip());
        auto* prepayments =
            new QLineEdit(qs(compare::prepaymentsText(c.plan.prepayments)), columns_);
        prepayments->setObjectName(QStringLiteral("prepayments") + number);
        prepayments->setAccessibleName(plan + qs("の繰上げ返済（回:金額:種類）"));
        prepayments->setToolTip(
            qs("「61:1000000:短縮 121:500000:軽減」のように、その回の返済の直後に繰上げ返済する"
               "額と種類（短縮は期間短縮型、軽減は返済額軽減型）を空白で区切って並べます。"
               "続けて「:賞与分へ200000」（返済額軽減型で賞与分に充てる額）、"
               "「:5年ごと」「:300回まで」（繰り返し）も書けます。"));
        prepayments->setAccessibleDescription(prepayments->toolTip());
        // Term and rate are right-aligned as figures.
        for (QLineEdit* box : {years, rate, rateRows, prepayments}) {
            if (box == years || box == rate) box->setAlignment(Qt::AlignRight);
            // Each keystroke that leaves a plan that computes is shown at once.
            connect(box, &QLineEdit::textChanged, this, [this, i] { editColumn(i, typed(i)); });
            // The entry boxes set their text as typing goes, so that the line edit's own
            // editingFinished does not tell of it: the focus leaving, or Enter, does.
            box->setProperty("column", i);
            box->installEventFilter(this);
        }
        auto* costsButton = new QPushButton(qs("諸費用…"), columns_);
        costsButton->setObjectName(QStringLiteral("costs") + number);
        costsButton->setAccessibleName(plan + qs("の諸費用を変更"));
        costsButton->setToolTip(qs("事務手数料・保証料・借入に含めるかなどを変えて試算します。"));
        connect(costsButton, &QPushButton::clicked, this, [this, i] { openCosts(i); });
        auto* actions = new QHBoxLayout;
        const auto action = [&](const char* name, const char* text, const QString& accessible,
                                auto slot) {
            auto* button = new QPushButton(qs(text), columns_);
            button->setObjectName(QLatin1String(name) + number);
            button->setAccessibleName(accessible);
            connect(button, &QPushButton::clicked, this, slot);
            actions->addWidget(button);
            return button;
        };
        action("duplicate", "複製", plan + qs("を複製"), [this, i] {
            duplicate(i);
        })->setEnabled(comparison_.size() < compare::kMaxColumns);
        action("save", "保存…", plan + qs("をプランファイルに保存"),
               [this, i] { saveColumnAs(i); });
        // Runs after the click has returned, because removeColumn rebuilds the grid and deletes
        // this button.
        action("remove", "外す", plan + qs("を比較から外す"), [this, i] {
            // Queued: the button that is clicked is among the controls made again.
            QMetaObject::invokeMethod(
                this, [this, i] { removeColumn(i); }, Qt::QueuedConnection);
        });
        auto* actionsBox = new QWidget(columns_);
        actionsBox->setObjectName(QStringLiteral("actions") + number);
        actionsBox->setAccessibleName(plan + qs("の操作"));
        actionsBox->setLayout(actions);
        actions->setContentsMargins(0, 0, 0, 0);
        grid_->addWidget(name, 0, i + 1);
        grid_->addWidget(base, 1, i + 1);
        grid_->addWidget(years, 2, i + 1);
        grid_->addWidget(rate, 3, i + 1);
        grid_->addWidget(rateRows, 4, i + 1);
        grid_->addWidget(prepayments, 5, i + 1);
        grid_->addWidget(costsButton, 6, i + 1);
        grid_->addWidget(actionsBox, 7, i + 1);
    }
    // Connected after the loop, so setting the checked button above calls no slot.
    connect(bases, &QButtonGroup::idClicked, this, &CompareWindow::setBase);
    // Shown now rather than when the layout gets to it, so that the focus can go to them at once.
    if (columns_->isVisible())
        for (QWidget* w : columns_->findChildren<QWidget*>()) w->setVisible(true);
    // Tab goes as the window reads: the buttons, each column's controls top to bottom, the table.
    QWidget* previous = findChild<QPushButton*>(QStringLiteral("pdfButton"));
    // Each column's ten controls are chained in reading order after the PDF button, the last of
    // the top row. The table follows the last column.
    for (int i = 0; i < comparison_.size(); ++i) {
        const QString n = QString::number(i + 1);
        for (const QString& name :
             {QStringLiteral("name"), QStringLiteral("base"), QStringLiteral("years"),
              QStringLiteral("rate"), QStringLiteral("rateRows"), QStringLiteral("prepayments"),
              QStringLiteral("costs"), QStringLiteral("duplicate"), QStringLiteral("save"),
              QStringLiteral("remove")}) {
            QWidget* next = columns_->findChild<QWidget*>(name + n);
            setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, table_);
    // The add button follows the same limit as duplicate.
    addButton_->setEnabled(comparison_.size() < compare::kMaxColumns);
    // Runs last, after the controls for the new columns exist.
    refresh();
}

void CompareWindow::refresh() {
    model_->refresh();
    charts_->setComparison(comparison_);
    // The radio button is checked from the comparison's base, so the grid agrees with the table
    // after any change.
    if (auto* base = columns_->findChild<QRadioButton*>(
            QStringLiteral("base%1").arg(comparison_.base() + 1)))
        base->setChecked(true);
}

// Every export writes through here. A failure sounds the alert and is told with the path; success
// clears the message.
bool CompareWindow::save(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> why =
            app::writeWholeFile(path, bytes, app::Language::Japanese)) {
        alert_();
        tell(qs("ファイルを保存できませんでした。") + *why + qs("\n保存先：") + path);
        return false;
    }
    tell({});
    return true;
}

bool CompareWindow::writeCsv(const QString& path) {
    // The same lines as the table, names row included.
    return save(path, QByteArray::fromStdString(compare::csvFile(comparison_.lines())));
}

bool CompareWindow::writePng(const QString& path) {
    // The charts as they are on screen, at the widget's present size.
    const QPixmap picture = charts_->grab();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // Encoded in memory first, so a failed encoding writes no file.
    if (!picture.save(&png, "PNG")) {
        alert_();
        tell(qs("グラフの画像を作れませんでした。"));
        return false;
    }
    return save(path, png.data());
}

void CompareWindow::print(QPagedPaintDevice* device) {
    // The window's font at 9 points on paper.
    QFont font = this->font();
    font.setPointSizeF(9);
    printComparison(device, font, windowTitle(), comparison_.lines(), footnote(), charts_);
}

bool CompareWindow::writePdf(const QString& path) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Device units become 1/300 inch, and printComparison lays out the A4 page inside 15 mm
        // margins.
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("Polvenka"));
        print(&writer);
    }
    return save(path, pdf.data());
}

bool CompareWindow::saveColumn(int column, const QString& path) {
    // The column's name becomes the plan's name in the file. The comparison's own copy is not
    // changed.
    plan::Plan p = comparison_.column(column).plan;
    p.name = comparison_.column(column).name;
    // A plan that fails check is refused before any file is written.
    if (const std::optional<plan::FileProblem> refused = plan::check(p)) {
        alert_();
        tell(qs("プランを保存できません。") +
             qs(plan::describe(*refused, plan::Language::Japanese)));
        return false;
    }
    if (const std::optional<QString> why = app::writePlanFile(
            path, QByteArray::fromStdString(plan::writePlan(p)), app::Language::Japanese)) {
        alert_();
        tell(qs("プランを保存できませんでした。") + *why + qs("\n保存先：") + path);
        return false;
    }
    tell({});
    return true;
}

void CompareWindow::openFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, qs("比べるプランを開く"), folder(),
                                     qs("プランファイル (*.polvenka);;すべてのファイル (*)"));
    // A cancelled dialog gives an empty path, and nothing happens.
    if (!path.isEmpty()) addFile(path);
}

void CompareWindow::exportCsv() {
    const QString path = QFileDialog::getSaveFileName(
        this, qs("CSV形式で保存"), folder() + qs("/プラン比較.csv"), qs("CSVファイル (*.csv)"));
    if (!path.isEmpty()) writeCsv(path);
}

void CompareWindow::exportPng() {
    const QString path =
        QFileDialog::getSaveFileName(this, qs("グラフをPNG形式で保存"),
                                     folder() + qs("/プラン比較.png"), qs("PNGファイル (*.png)"));
    if (!path.isEmpty()) writePng(path);
}

void CompareWindow::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(
        this, qs("PDF形式で保存"), folder() + qs("/プラン比較.pdf"), qs("PDFファイル (*.pdf)"));
    if (!path.isEmpty()) writePdf(path);
}

void CompareWindow::previewPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The preview may ask for painting more than once, for example after a page setup change, and
    // each time print lays everything out anew.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { print(static_cast<QPagedPaintDevice*>(p)); });
    preview.exec();
}

void CompareWindow::saveColumnAs(int column) {
    const std::string& name = comparison_.column(column).name;
    QString path = QFileDialog::getSaveFileName(
        this, qs("プランを保存"),
        folder() + QLatin1Char('/') + (name.empty() ? qs("プラン") : qs(name)) + qs(".polvenka"),
        qs("プランファイル (*.polvenka)"));
    if (path.isEmpty()) return;
    // A name typed without a suffix gets .polvenka. One with any suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += qs(".polvenka");
    saveColumn(column, path);
}

}  // namespace polvenka::ui

QWidget* polvenka_show_comparison(QWidget* owner, const polvenka::plan::Plan* current,
                                  const char* problem) {
    using polvenka::ui::CompareWindow;
    // owner is dereferenced, so it must not be null. Its existing window is reused, so repeated
    // calls update one window and bring it forward.
    auto* window = owner->findChild<CompareWindow*>(QLatin1String(CompareWindow::kName),
                                                    Qt::FindDirectChildrenOnly);
    // A new window's alert is the system beep.
    if (!window) window = new CompareWindow(owner, [] { QApplication::beep(); });
    // The plan is copied into an optional, and a null problem is read as empty.
    window->setCurrentPlan(current ? std::optional<polvenka::plan::Plan>(*current) : std::nullopt,
                           QString::fromUtf8(problem ? problem : ""));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
