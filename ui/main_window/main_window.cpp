/*
 * Builds and runs the main window of a loan calculator: a menu bar, and a tab control whose pages
 * are laid out from tables and built on first show, each holding entry boxes, result labels and
 * buttons. Buttons and keyboard shortcuts reach onButton, and run then copies each page's texts
 * into a fields struct, lets the page object execute or clear it, and writes the texts back.
 * currentPlan turns the shown page's boxes and its stored schedule setup into a plan. The plan
 * last opened or saved is kept in saved_, so updateModified can mark the window modified after
 * every edit, tab switch or schedule change. Plans are opened, saved, remembered and dropped
 * through the file menu, the recent list and drag and drop, and each path asks about unsaved
 * changes first.
 */
#include "ui/main_window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolTip>
#include <QUrl>

#include "app/calc_plan.h"
#include "app/rule_tables.h"
#include "core/number_format.h"
#include "plan/plan_file.h"
#include "schedule/text/event_problem_text.h"

#include "ui/about/about_window.h"
#include "ui/borrowing/borrowing_window.h"
#include "ui/compare/compare_opener.h"
#include "ui/main_window/fit_text.h"
#include "ui/main_window/refinance_opener.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/entry_line_edit.h"
#include "ui/shared/fonts.h"
#include "ui/shared/window_placement.h"

namespace polvenka::ui {

namespace {

using namespace main_window;

// Every caption and message in this file is a UTF-8 literal; passing each through here keeps the
// Japanese text intact whatever the platform's local encoding.
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Only the Window and WindowText roles are set: these give an auto-filled widget its background
// and a label or frame its text, while button roles keep the desktop's colours.
void setColours(QWidget* widget, QRgb background, QRgb text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(text));
    widget->setPalette(palette);
}

// A face whose colour the layout fixes: its text stays black whatever the desktop's palette.
void setFace(QWidget* widget, QRgb face) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
        palette.setColor(role, QColor::fromRgb(face));
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, Qt::black);
    widget->setPalette(palette);
}

// Tool tips are shown only over the element that has one: a panel's tip is not shown over the
// inner panels and labels that cover it.
class NoInheritedToolTip : public QObject {
  public:
    using QObject::QObject;
    // Returning true for every tool-tip event swallows it at the watched widget, so it never
    // reaches the parent either, and the parent's tip stays hidden there; all other events pass
    // on.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// A menu bar shows no tool tips of its own: those of its items that have one (a greyed item's
// reason) are shown here.
class MenuBarToolTips : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only tool-tip events are taken; everything else keeps its normal handling.
        if (event->type() != QEvent::ToolTip) return false;
        auto* bar = static_cast<QMenuBar*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = bar->actionAt(help->pos());
        // The status tip is the test: the actions that carry a reason set both tips to the same
        // text. Over any other item, or over empty bar, a tip left from a neighbour is hidden.
        if (action && !action->statusTip().isEmpty())
            QToolTip::showText(help->globalPos(), action->toolTip(), bar,
                               bar->actionGeometry(action));
        else
            QToolTip::hideText();
        // Taken in both branches, so the bar never shows a tip of its own choosing.
        return true;
    }
};

// Captions and units are plain left-aligned labels; each stops tool-tip events, so a panel's tip
// is not shown over them.
QLabel* makeLabel(QWidget* parent, const QString& name, const char* text, const TwipRect& rect,
                  const QFont& font, QObject* toolTipStop) {
    auto* label = new QLabel(qs(text), parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->installEventFilter(toolTipStop);
    place(label, rect);
    return label;
}

// The indent: a result label's distance from its border, in pixels.
QWidget* makeField(const RowLayout& row, const Alert& alert, QWidget* parent, const QFont& font,
                   int indent) {
    // Result rows become sunken labels that the user cannot edit; every other kind becomes an
    // entry box.
    QWidget* field = nullptr;
    if (row.kind == FieldKind::Result) {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Set explicitly, so fitFont, which uses indent() whenever it is not negative, measures
        // the same distance from the border at every font size.
        label->setIndent(indent);
        label->setAutoFillBackground(true);
        setColours(label, kResultBackground, 0x000000);
        label->setAccessibleName(qs(row.caption));
        field = label;
    } else {
        // Any kind that is neither Amount, Years nor Result is taken as a rate box.
        const EntryKind kind = row.kind == FieldKind::Amount  ? EntryKind::Amount
                               : row.kind == FieldKind::Years ? EntryKind::Years
                                                              : EntryKind::Rate;
        auto* box = new EntryLineEdit(kind, alert, parent);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Boxes take focus by Tab and by click, unlike the page's buttons, which take it only by
        // click.
        box->setFocusPolicy(Qt::StrongFocus);
        field = box;
    }
    field->setObjectName(qs(row.field));
    field->setFont(font);
    field->setToolTip(qs(row.toolTip));
    // Placed before keepFontFitted: the box's room is measured once from its geometry there, so
    // fitting before placing would measure the default size.
    place(field, fieldRect(row));
    if (auto* box = qobject_cast<QLineEdit*>(field)) keepFontFitted(box, font);
    return field;
}

}  // namespace

// Both page objects report a refusal through these callbacks; run clears alerted_ before each call
// and reads it afterwards to tell a refused Execute from one that went through.
MainWindow::MainWindow(Alert alert, UrlOpener opener, QWidget* parent)
    : QMainWindow(parent),
      alert_(alert),
      opener_(std::move(opener)),
      loanPage_([this] {
          alerted_ = true;
          alert_();
      }),
      repaymentPage_([this] {
          alerted_ = true;
          alert_();
      }),
      tabs_(new TabControl(kTabHeight, 3, this)),
      fieldFont_(uiFont(FontSize::Field)) {
    setObjectName(QStringLiteral("Form1"));
    updateTitle();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    buildFileMenu();
    QAction* schedule = menuBar()->addAction(qs("返済予定表"));
    schedule->setObjectName(QStringLiteral("Schedule"));
    schedule->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(schedule, &QAction::triggered, this, &MainWindow::openSchedule);
    scheduleAction_ = schedule;
    // A greyed action takes no shortcut; its keys are answered by the alert instead.
    scheduleRefused_ = new QShortcut(schedule->shortcut(), this);
    connect(scheduleRefused_, &QShortcut::activated, this, [this] { alert_(); });
    // The filter is a child of the menu bar, so it lives exactly as long as the bar it watches.
    menuBar()->installEventFilter(new MenuBarToolTips(menuBar()));
    QAction* borrowing = menuBar()->addAction(qs("借入可能額"));
    borrowing->setObjectName(QStringLiteral("Borrowable"));
    connect(borrowing, &QAction::triggered, this, &MainWindow::openBorrowing);
    QAction* refinance = menuBar()->addAction(qs("借り換え"));
    refinance->setObjectName(QStringLiteral("Refinance"));
    connect(refinance, &QAction::triggered, this, &MainWindow::openRefinance);
    QAction* comparison = menuBar()->addAction(qs("プラン比較"));
    comparison->setObjectName(QStringLiteral("Compare"));
    comparison->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // Both tips carry the same text, so MenuBarToolTips shows it over the bar.
    comparison->setToolTip(qs("表示中のプランと保存したプランを並べて比べます。"));
    comparison->setStatusTip(comparison->toolTip());
    connect(comparison, &QAction::triggered, this, &MainWindow::openComparison);
    QAction* info = menuBar()->addAction(qs(kInfoCaption));
    info->setObjectName(QStringLiteral("Info"));
    connect(info, &QAction::triggered, this, &MainWindow::openAbout);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setColours(client, kFormBackground, 0x000000);
    // The client area has a fixed size taken from the layout's twip rectangle, so the window
    // cannot be resized around it.
    client->setFixedSize(kClientArea.toPixels().size());
    setCentralWidget(client);

    tabs_->setParent(client);
    tabs_->setObjectName(QStringLiteral("SSTab2"));
    tabs_->setFont(uiFont(FontSize::Caption));
    tabs_->setAutoFillBackground(true);
    setColours(tabs_, kFormBackground, 0x000000);
    setFace(tabs_->tabBar(), kFormBackground);
    tabs_->setGeometry(kTabControl.toPixels());
    // Each page is built when first shown; the front one once the window is mapped.
    tabs_->deferBuilding(true);
    for (int i = 0; i < static_cast<int>(kPages.size()); ++i)
        tabs_->addPage(qs(kPages[i].caption), [this, i](QWidget* page) { buildPage(i, page); });
    tabs_->setCurrentIndex(0);
    // Each page keeps its own shown result, so a tab switch may grey or enable the schedule
    // action.
    connect(tabs_->tabBar(), &QTabBar::currentChanged, this, &MainWindow::updateScheduleAction);
    // Before any Execute no page has a result, so this starts the action greyed.
    updateScheduleAction();

    // The keyboard's way to the front page's buttons, which are no tab stops.
    const auto shortcut = [this](const QKeySequence& keys, ButtonRole role) {
        // The shortcut acts on the current tab at the moment it is pressed, not on the page that
        // was current when it was made.
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, role] { onButton(tabs_->currentIndex(), role); });
    };
    // Return and the keypad's Enter are separate keys, so both get the Execute binding.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), ButtonRole::Execute);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), ButtonRole::Execute);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), ButtonRole::Clear);

    // With a fixed size constraint the window takes exactly the client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Activating now settles the menu bar's height, so client->pos() below already holds the
    // client's final offset in the window.
    layout()->activate();
    // The client area below the menu bar opens where the design put it.
    placeWindow(this, kClientOrigin - client->pos());

    setAcceptDrops(true);
    // An untouched window has nothing to lose.
    if (const std::optional<plan::Plan> empty = currentPlan()) saved_ = *empty;
    // Connected only after saved_ is set: a tab switch changes which page's boxes currentPlan
    // reads, so the modified mark is recomputed.
    connect(tabs_->tabBar(), &QTabBar::currentChanged, this, &MainWindow::updateModified);
}

void MainWindow::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // Hiding, and every show after the first, leave building as it is; only the first show ends
    // the deferral.
    if (!visible || !tabs_->buildingDeferred()) return;
    tabs_->deferBuilding(false);
    // field() gives null for a name not yet registered, and then no focus is set.
    if (QWidget* money = field("txtMoney")) money->setFocus();
}

// Called by the tab control the first time page index is shown; panels, rows and buttons are all
// taken from kPages[index].
void MainWindow::buildPage(int index, QWidget* page) {
    const PageLayout& layout = kPages[index];
    auto* toolTipStop = new NoInheritedToolTip(page);

    for (const RuleLayout& rule : layout.rules) {
        auto* line = new QWidget;
        line->setObjectName(qs(rule.name));
        line->setAutoFillBackground(true);
        line->setBackgroundRole(rule.shadow ? QPalette::Dark : QPalette::Light);
        line->setGeometry(0, toPixels(rule.y), toPixels(kRuleRight), 1);
        // Each rule is a one-pixel line across the page, held by the tab control as an overlay
        // rather than as a child of the page.
        tabs_->addOverlay(index, line);
    }

    QHash<QString, QWidget*> panels;
    for (const PanelLayout& p : layout.panels) {
        // A container is found by name among the panels already made, so the layout must list a
        // container before its contents; a name not yet made gives null and leaves the frame
        // without a parent.
        QWidget* container = p.container ? panels.value(qs(p.container)) : page;
        auto* panel = new QFrame(container);
        panel->setObjectName(qs(p.name));
        panel->setFrameStyle(p.border == Border::Sunken ? QFrame::WinPanel | QFrame::Sunken
                                                        : QFrame::NoFrame);
        panel->setAutoFillBackground(true);
        setColours(panel, p.colour, p.textColour);
        // A panel with a tip of its own shows it; one without stops tool-tip events, so the tip of
        // the panel around it does not show through.
        if (p.toolTip) {
            panel->setToolTip(qs(p.toolTip));
        } else {
            panel->installEventFilter(toolTipStop);
        }
        place(panel, p.rect);
        panels.insert(panel->objectName(), panel);
    }

    // The indent a framed label takes by default, held at its full-size width: a text drawn
    // smaller to fit keeps its distance from the border.
    const int indent = QFontMetrics(fieldFont_).horizontalAdvance(u'x') / 2;
    const QFont captionFont = uiFont(FontSize::Caption);
    QWidget* previous = nullptr;
    for (const RowLayout& row : layout.rows) {
        QWidget* group = panels.value(qs(row.group));
        // The field is made before its caption, so the caption can take it as its buddy and its
        // mnemonic moves focus there.
        QWidget* fieldWidget = makeField(row, alert_, group, fieldFont_, indent);
        const QString name = qs(row.field);
        makeLabel(group, name + QStringLiteral("Caption"), row.caption, captionRect(row),
                  captionFont, toolTipStop)
            ->setBuddy(fieldWidget);
        makeLabel(group, name + QStringLiteral("Unit"), row.unit, unitRect(row), captionFont,
                  toolTipStop);
        // Only entry boxes join the tab order, in the order the layout lists their rows; result
        // labels are skipped.
        if (row.kind != FieldKind::Result) {
            if (previous) setTabOrder(previous, fieldWidget);
            previous = fieldWidget;
            // Every keystroke recomputes the modified mark.
            connect(static_cast<QLineEdit*>(fieldWidget), &QLineEdit::textChanged, this,
                    &MainWindow::updateModified);
            // Watching the box lets a dropped plan file be caught here before the line edit takes
            // it as text.
            fieldWidget->installEventFilter(this);
        }
        // fields_ finds a widget by its object name; rows_ finds the row behind a result label for
        // showResult.
        fields_.insert(name, fieldWidget);
        rows_.insert(fieldWidget, &row);
    }

    // Buttons go on the page's first panel, so the layout must list that panel first.
    QWidget* pagePanel = panels.value(qs(layout.panels[0].name));
    for (const ButtonLayout& b : layout.buttons) {
        auto* button = new QPushButton(qs(buttonCaption(b.role)), pagePanel);
        button->setObjectName(qs(b.name));
        button->setFont(captionFont);
        button->setToolTip(qs(buttonToolTip(b.role)));
        // Buttons are never tab stops; the keyboard reaches them through the shortcuts made in the
        // constructor.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
        if (b.role == ButtonRole::Execute) setFace(button, kExecuteFace);
        place(button, b.rect);
        connect(button, &QPushButton::clicked, this,
                [this, index, role = b.role] { onButton(index, role); });
    }
}

void MainWindow::openAbout() {
    setTakingInput(false);
    // Made without a parent, so it opens as a window of its own while the main window is disabled.
    auto* about = new AboutWindow(opener_, alert_);
    // Every way of closing it ends the dialog; it then deletes itself.
    connect(about, &QDialog::finished, this, [this] { setTakingInput(true); });
    about->show();
    about->activateWindow();
}

void MainWindow::setTakingInput(bool taking) {
    // closeEvent reads this flag and refuses to close while the dialog is open.
    aboutOpen_ = !taking;
    if (!taking) {
        // Disabled, menu included, but drawn as before: the window merely lies inactive under
        // its dialog.
        QPalette look = palette();
        // The disabled colour group is overwritten with the inactive one, role by role, so
        // disabling changes nothing on screen; NoRole has no brush to copy.
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role != QPalette::NoRole)
                look.setBrush(QPalette::Disabled, role, look.brush(QPalette::Inactive, role));
        }
        setPalette(look);
        // Remembered before disabling, because disabling takes the focus away.
        focusBeforeAbout_ = focusWidget();
        setEnabled(false);
        // A menu disables its item in the bar with itself, which would grey it: the bar, being
        // disabled, takes no click on it anyway.
        for (QAction* item : menuBar()->actions())
            if (item->menu()) item->setEnabled(true);
        return;
    }
    setEnabled(true);
    // A default palette drops the copied disabled colours, so a later disabling looks disabled
    // again.
    setPalette(QPalette());
    // Disabling took the focus away; it returns where it was.
    if (focusBeforeAbout_ && !focusWidget()) focusBeforeAbout_->setFocus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close is refused while About is open, or when the user cancels the save question or a
    // save fails.
    if (aboutOpen_ || !maybeSave()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::openSchedule() {
    const int page = tabs_->currentIndex();
    // Each page keeps its own last result; with none on the shown page the alert sounds and
    // nothing opens.
    const std::optional<Quote>& quote = page == 0 ? loanShown_ : repaymentShown_;
    if (!quote) return alert_();
    // An absent setup is passed as null, so the schedule window starts from its own first
    // settings.
    const std::optional<ScheduleSetup>& setup = setups_[static_cast<std::size_t>(page)];
    QWidget* window = showSchedule(this, *quote, setup ? &*setup : nullptr);
    // A null window from showSchedule also sounds the alert.
    if (!window) return alert_();
    watchSchedule(window);
}

void MainWindow::watchSchedule(QWidget* window) {
    // By name: the window's class lives in the library the program opens on demand.
    connect(window, SIGNAL(setupChanged()), this, SLOT(scheduleChanged()), Qt::UniqueConnection);
    // The page is read from the window's object name: a name ending in '1' belongs to page 0, any
    // other to page 1.
    const int page = window->objectName().endsWith(QLatin1Char('1')) ? 0 : 1;
    // The setup is read at once, so the modified mark reflects the window from its first showing.
    setups_[static_cast<std::size_t>(page)] = scheduleSetup(window);
    updateModified();
}

void MainWindow::scheduleChanged() {
    // Only a widget sender is read; a call with no sender, or a sender of another kind, does
    // nothing.
    auto* window = qobject_cast<QWidget*>(sender());
    if (!window) return;
    const int page = window->objectName().endsWith(QLatin1Char('1')) ? 0 : 1;
    setups_[static_cast<std::size_t>(page)] = scheduleSetup(window);
    updateModified();
}

// ---- Plans.

namespace {

// The filter string shows the plan extension to the file dialogs.
const char* const kPlanFilter = "Polvenkaのプラン (*.polvenka)";
// The one thing kept between runs: ~/.config/Polvenka/Polvenka.conf, [General] recentPlans.
const char* const kRecentKey = "recentPlans";
// Each call makes its own QSettings object, destroyed at the end of the statement that uses it;
// QSettings writes its pending changes when destroyed.
std::unique_ptr<QSettings> settings() {
    return std::make_unique<QSettings>(QStringLiteral("Polvenka"), QStringLiteral("Polvenka"));
}

// Parses the box as money and divides the raw value by Money::kScale, dropping any fraction; text
// that does not parse, an empty box included, gives 0.
std::int64_t wholeYen(const QString& boxText) {
    const std::optional<Money> m = parseMoney(boxText.toStdString());
    return m ? m->raw() / Money::kScale : 0;
}

bool isPlanFile(const QString& path) {
    // The extension is compared without regard to case, so upper-case names of plan files also
    // count.
    return path.endsWith(QString::fromLatin1(plan::kFileExtension.data(),
                                             static_cast<qsizetype>(plan::kFileExtension.size())),
                         Qt::CaseInsensitive);
}

// The one local plan file that a drag brings, or the empty text.
QString droppedPlan(const QMimeData* data) {
    // Exactly one URL is required; a drag of several files is refused whole.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || !isPlanFile(url.toLocalFile())) return {};
    return url.toLocalFile();
}

}  // namespace

void MainWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(qs("ファイル(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    // The slot is taken as auto, so each item can pass a lambda of its own type.
    const auto item = [this, file](const char* name, const char* text, const QKeySequence& keys,
                                   auto slot) {
        QAction* action = file->addAction(qs(text));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item("Open", "開く(&O)…", QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        // The save question comes first; cancelling it or a failed save leaves the current plan
        // open and shows no dialog.
        if (!maybeSave()) return;
        const QString folder =
            path_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : QFileInfo(path_).absolutePath();
        const QString path = QFileDialog::getOpenFileName(
            this, qs("プランを開く"), folder, qs(kPlanFilter) + qs(";;すべてのファイル (*)"));
        // A cancelled dialog gives an empty path and nothing is opened.
        if (!path.isEmpty()) openPlan(path);
    });
    item("Save", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    item("SaveAs", "名前を付けて保存(&A)…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { saveAs(); });
    file->addSeparator();
    // An empty key sequence leaves this item without a shortcut.
    item("NameAndMemo", "プランの名前とメモ(&N)…", QKeySequence(), [this] { editNameAndMemo(); });
    file->addSeparator();
    // The recent list is filled now and refilled after every change to the stored list.
    recentMenu_ = file->addMenu(qs("最近使ったプラン(&R)"));
    recentMenu_->setObjectName(QStringLiteral("RecentPlans"));
    fillRecentMenu();
}

std::optional<plan::Plan> MainWindow::currentPlan(std::string* problem) const {
    // Only the current tab's page is read; the other page's boxes take no part in the plan.
    const int page = tabs_->currentIndex();
    plan::Plan p;
    p.page = page == 0 ? PageKind::Loan : PageKind::Repayment;
    const char* const controls[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                        {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
    QString texts[4];
    for (int i = 0; i < 4; ++i)
        if (const auto* box = qobject_cast<const QLineEdit*>(field(controls[page][i])))
            texts[i] = box->text();
    p.amount = wholeYen(texts[0]);
    p.bonusAmount = wholeYen(texts[1]);
    // Text that is not a whole number, an empty box included, gives 0 years.
    p.years = parseWholeNumber(texts[2].toStdString()).value_or(0);
    // The rate is kept as typed text, not parsed.
    p.rate = texts[3].toStdString();
    const ScheduleSetup setup = setupOf(page);
    p.schedule.start = setup.dates.start;
    p.schedule.bonusMonths = setup.dates.bonusMonths;
    p.schedule.subtotals = setup.yearBasis;
    p.schedule.method = setup.rows.method;
    p.schedule.paymentRounding = setup.rows.paymentRounding;
    p.schedule.paymentRules = setup.rows.paymentRules;
    p.schedule.unpaidInterest = setup.rows.unpaidInterest;
    // The years box holds any digits typed; a term the page would refuse has no months.
    const int termMonths = p.years >= 1 && p.years <= 99 ? p.years * 12 : 0;
    // entriesOf reads prepayment and rate-change rows against the term; for example 35 years gives
    // 420 months, while 0 or 100 years gives 0 months.
    const plan::ReadRows rows = plan::entriesOf(setup.rows, termMonths);
    // Rows that cannot be read give no plan; the problem, in Japanese, goes to the caller when it
    // asked for one.
    if (!rows.prepayments) {
        if (problem) *problem = schedule::eventProblemJapanese(rows.problem);
        return std::nullopt;
    }
    p.prepayments = *rows.prepayments;
    p.rateChanges = rows.rateChanges;
    p.costs = setup.costs;
    p.taxCredit = setup.taxCredit;
    if (setup.second) {
        // The second loan as its boxes and lists hold it, read by the same rules as the first.
        const SecondLoanSetup& two = *setup.second;
        plan::SecondLoan second;
        second.kind = two.kind;
        second.amount = wholeYen(QString::fromStdString(two.entries[0]));
        second.bonusAmount = wholeYen(QString::fromStdString(two.entries[1]));
        second.years = parseWholeNumber(two.entries[2]).value_or(0);
        second.rate = two.entries[3];
        second.method = two.rows.method;
        second.paymentRounding = two.rows.paymentRounding;
        second.paymentRules = two.rows.paymentRules;
        second.unpaidInterest = two.rows.unpaidInterest;
        // The second loan's term follows the same 1 to 99 year rule as the first.
        const int months = second.years >= 1 && second.years <= 99 ? second.years * 12 : 0;
        const plan::ReadRows secondRows = plan::entriesOf(two.rows, months);
        if (!secondRows.prepayments) {
            if (problem)
                *problem = "ローン2: " + schedule::eventProblemJapanese(secondRows.problem);
            return std::nullopt;
        }
        second.prepayments = *secondRows.prepayments;
        second.rateChanges = secondRows.rateChanges;
        second.costs = two.costs;
        // The second loan carries a tax credit of its own only when it is of the Pair kind.
        if (two.kind == plan::LoanKind::Pair) second.taxCredit = two.taxCredit;
        p.secondLoan = second;
    }
    p.name = name_;
    p.memo = memo_;
    return p;
}

ScheduleSetup MainWindow::setupOf(int page) const {
    // A setup stored by a schedule window or by openPlan wins over the first settings below.
    if (const std::optional<ScheduleSetup>& setup = setups_[static_cast<std::size_t>(page)])
        return *setup;
    // The schedule window's own first settings: from next month, bonuses in June and December.
    const QDate next = QDate::currentDate().addMonths(1);
    ScheduleSetup setup;
    // The start is the month after today: a day in December gives January of the next year.
    setup.dates = {{next.year(), next.month()}, {6, 12}};
    return setup;
}

bool MainWindow::openPlan(const QString& path) {
    // The path is turned into the platform's local file-name encoding before reading.
    const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(path).toStdString());
    if (!read.plan) {
        tell(qs("プランを開けませんでした。\n%1\n%2")
                 .arg(path, QString::fromStdString(
                                plan::describe(read.problem, plan::Language::Japanese))));
        return false;
    }
    const plan::Plan& p = *read.plan;
    const int page = p.page == PageKind::Loan ? 0 : 1;
    name_ = p.name;
    memo_ = p.memo;
    // The trailing braces leave the second loan empty; it is filled below only when the plan has
    // one.
    ScheduleSetup setup{plan::datesOf(p), p.schedule.subtotals, plan::eventRows(p),
                        p.costs,          p.taxCredit,          {}};
    // The second loan, planned beside the first in the schedule window.
    if (p.secondLoan) {
        const plan::Plan second = plan::partOf(p, 2);
        setup.second =
            SecondLoanSetup{p.secondLoan->kind, plan::entryTexts(second), plan::eventRows(second),
                            second.costs, p.secondLoan->taxCredit};
    }
    // The setup is stored before Execute runs, so a schedule window updated below gets the plan's
    // settings.
    setups_[static_cast<std::size_t>(page)] = setup;
    tabs_->setCurrentIndex(page);
    tabs_->page(page);
    const std::array<std::string, 4> texts = plan::entryTexts(p);
    const char* const controls[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                        {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
    // Each setText fires textChanged and recomputes the modified mark against the old saved_; the
    // call at the end recomputes it against the plan just read.
    for (int i = 0; i < 4; ++i)
        static_cast<QLineEdit*>(field(controls[page][i]))
            ->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    // Execute recomputes the page's results from the boxes just filled.
    onButton(page, ButtonRole::Execute);
    // Only a page that got a result passes it and the plan's setup to updateSchedule.
    if (const std::optional<Quote>& quote = page == 0 ? loanShown_ : repaymentShown_)
        updateSchedule(this, *quote, setup);
    path_ = QFileInfo(path).absoluteFilePath();
    // The plan as read becomes the reference for the modified mark, so an untouched opened plan
    // shows no change.
    saved_ = p;
    rememberRecent(path_);
    updateTitle();
    updateModified();
    return true;
}

bool MainWindow::savePlanAs(const QString& path) {
    // Each of the three refusals below tells the user and returns false, leaving path_, saved_ and
    // the recent list as they were.
    std::string problem;
    const std::optional<plan::Plan> p = currentPlan(&problem);
    if (!p) {
        tell(qs("プランを保存できません。\n%1").arg(QString::fromStdString(problem)));
        return false;
    }
    // A plan that reads well may still be refused by the file format's own check before anything
    // is written.
    if (const std::optional<plan::FileProblem> refused = plan::check(*p)) {
        tell(qs("プランを保存できません。\n%1")
                 .arg(QString::fromStdString(plan::describe(*refused, plan::Language::Japanese))));
        return false;
    }
    if (const std::optional<QString> why = app::writePlanFile(
            path, QByteArray::fromStdString(plan::writePlan(*p)), app::Language::Japanese)) {
        tell(qs("プランを保存できませんでした。\n%1\n%2").arg(path, *why));
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    saved_ = *p;
    rememberRecent(path_);
    updateTitle();
    updateModified();
    return true;
}

// A plan that has never been saved or opened goes through the save dialog.
bool MainWindow::save() { return path_.isEmpty() ? saveAs() : savePlanAs(path_); }

bool MainWindow::saveAs() {
    const QString folder = path_.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QFileInfo(path_).absolutePath();
    // An unnamed plan is offered the default name, in the folder chosen as for Open.
    const QString name = name_.empty() ? qs("プラン") : QString::fromStdString(name_);
    QString path = QFileDialog::getSaveFileName(this, qs("名前を付けて保存"),
                                                folder + QLatin1Char('/') + name + qs(".polvenka"),
                                                qs(kPlanFilter));
    if (path.isEmpty()) return false;
    // The extension is added only when the name has no suffix: "budget" becomes "budget.polvenka",
    // while "plan.v2" is left as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += qs(".polvenka");
    return savePlanAs(path);
}

bool MainWindow::maybeSave() {
    // An unmodified window goes on without asking.
    if (!isWindowModified()) return true;
    QMessageBox question(QMessageBox::Question, qs(kCaption), qs("プランへの変更を保存しますか？"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("SaveQuestion"));
    question.setInformativeText(qs("保存しないと、変更は失われます。"));
    question.button(QMessageBox::Save)->setText(qs("保存"));
    question.button(QMessageBox::Discard)->setText(qs("保存しない"));
    question.button(QMessageBox::Cancel)->setText(qs("キャンセル"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    // Save answers with the result of the save itself, so a cancelled Save As or a failed write
    // stops the caller as Cancel does; Escape and closing the box count as Cancel.
    switch (question.exec()) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void MainWindow::setPlanNameAndMemo(const QString& name, const QString& memo) {
    // The name and memo are held as UTF-8 std::strings, the form currentPlan copies into the plan.
    name_ = name.toStdString();
    memo_ = memo.toStdString();
    updateTitle();
    updateModified();
}

void MainWindow::editNameAndMemo() {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("NameAndMemoDialog"));
    dialog.setWindowTitle(qs("プランの名前とメモ"));
    // The widgets have no parent here; the form layout gives them to the dialog, which deletes
    // them when it goes out of scope.
    auto* name = new QLineEdit(QString::fromStdString(name_));
    name->setObjectName(QStringLiteral("planName"));
    name->setAccessibleName(qs("名前"));
    auto* memo = new QPlainTextEdit(QString::fromStdString(memo_));
    memo->setObjectName(QStringLiteral("planMemo"));
    memo->setAccessibleName(qs("メモ"));
    // Tab leaves the memo for the buttons; the memo takes line breaks only.
    memo->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(qs("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(qs("名前(&M)"), name);
    form->addRow(qs("メモ(&E)"), memo);
    form->addRow(buttons);
    // Only OK stores the texts; Cancel and closing the dialog leave the plan as it was.
    if (dialog.exec() == QDialog::Accepted) setPlanNameAndMemo(name->text(), memo->toPlainText());
}

void MainWindow::updateTitle() {
    // The title prefers the plan's own name, then the file's name without its extensions, then the
    // bare caption; "[*]" is where Qt shows the modified mark.
    QString shown = QString::fromStdString(name_);
    if (shown.isEmpty() && !path_.isEmpty()) shown = QFileInfo(path_).completeBaseName();
    setWindowTitle(shown.isEmpty() ? qs(kCaption) + qs("[*]")
                                   : shown + qs("[*] - ") + qs(kCaption));
}

void MainWindow::updateModified() {
    const std::optional<plan::Plan> now = currentPlan();
    // A plan whose rows cannot be read counts as modified, since it cannot match what was saved.
    setWindowModified(!now || *now != saved_);
}

QStringList MainWindow::recentPlans() {
    return settings()->value(QLatin1String(kRecentKey)).toStringList();
}

void MainWindow::rememberRecent(const QString& path) {
    // An existing entry moves to the front rather than appearing twice: with A, B and C stored,
    // opening B gives B, A and C; the list is then cut to kRecentPlans entries.
    QStringList recent = recentPlans();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentPlans) recent.removeLast();
    settings()->setValue(QLatin1String(kRecentKey), recent);
    fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = recentPlans();
    // Entries are numbered from 1 with a mnemonic, so the first plan is reached with the key 1.
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("RecentPlan%1").arg(i + 1));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value, so the item still opens its plan after the list is
        // refilled.
        connect(action, &QAction::triggered, this, [this, path] {
            if (maybeSave()) openPlan(path);
        });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(qs("履歴を消去(&C)"));
    clear->setObjectName(QStringLiteral("ClearRecent"));
    // Clearing is greyed while the list is empty.
    clear->setEnabled(!recent.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        settings()->remove(QLatin1String(kRecentKey));
        fillRecentMenu();
    });
}

void MainWindow::tell(const QString& text) {
    // The message is window-modal and not waited for: open() returns at once and the box deletes
    // itself on close, so callers return right after telling.
    auto* box = new QMessageBox(QMessageBox::Warning, qs(kCaption), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("PlanMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only a drag of one local plan file is accepted; anything else shows as refused.
    if (!droppedPlan(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedPlan(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // After the drop has ended: the question and the messages are windows of their own.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (maybeSave()) openPlan(path);
        },
        Qt::QueuedConnection);
}

// Installed on every entry box: a line edit would take a dropped file's URL as text, so plan-file
// drags are taken here and sent to the window's own drop handling.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Any other drag, such as plain text, falls through to the box's usual handling.
            if (droppedPlan(drop->mimeData()).isEmpty()) break;
            if (event->type() == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updateScheduleAction() {
    const bool shown = (tabs_->currentIndex() == 0 ? loanShown_ : repaymentShown_).has_value();
    scheduleAction_->setEnabled(shown);
    const QString why = shown ? qs("表示中の結果の返済予定表を開きます。")
                              : qs("実行して結果を表示すると開けます。");
    scheduleAction_->setToolTip(why);
    scheduleAction_->setStatusTip(why);
    scheduleRefused_->setEnabled(!shown);
    // A menu item has no accessible description of its own: the menu bar says why it is greyed.
    menuBar()->setAccessibleDescription(shown ? QString() : qs("返済予定表：") + why);
}

void MainWindow::openBorrowing() {
    // One borrowing window is kept and raised again on later calls; its screening rate is proposed
    // from the rate typed on the current page when it is first made.
    if (!borrowing_) {
        const auto* rate = qobject_cast<const QLineEdit*>(
            field(tabs_->currentIndex() == 0 ? "txtRate" : "txtRate3"));
        const std::string typed = rate ? rate->text().toStdString() : std::string();
        borrowing_ = new BorrowingWindow(
            alert_, [this](const QString& loan, const QString& years) { enterLoan(loan, years); },
            QString::fromStdString(defaultScreeningRate(typed)), this);
        borrowing_->setAttribute(Qt::WA_DeleteOnClose);
    }
    borrowing_->show();
    borrowing_->raise();
    borrowing_->activateWindow();
}

void MainWindow::openComparison() {
    std::string problem;
    const std::optional<plan::Plan> current = currentPlan(&problem);
    // The comparison gets the plan even when it could not be read, along with the reason; a
    // refused opening sounds the alert.
    if (!showComparison(this, current, problem)) alert_();
}

void MainWindow::openRefinance() {
    // A plan whose rows cannot be read opens the window on a lender's statement alone.
    plan::Plan p;
    // An unreadable plan leaves p default-built.
    if (const std::optional<plan::Plan> now = currentPlan()) p = *now;
    if (!showRefinance(this, p, app::installedTables().rules())) alert_();
}

void MainWindow::enterLoan(const QString& loan, const QString& years) {
    // Results from the borrowing window always go to page 0; its bonus box is emptied, so the loan
    // stands alone.
    tabs_->setCurrentIndex(0);
    tabs_->page(0);
    for (const auto& [control, text] :
         {std::pair{"txtMoney", loan}, {"txtMoneyB", QString()}, {"txtYear", years}})
        static_cast<QLineEdit*>(field(control))->setText(text);
    field("txtMoney")->setFocus();
    raise();
    activateWindow();
}

void MainWindow::onButton(int page, ButtonRole role) {
    switch (role) {
        case ButtonRole::Exit:
            // Ends at once, unless there are unsaved changes to ask about.
            if (maybeSave()) QCoreApplication::exit(0);
            return;
        case ButtonRole::Clear:
            // Clear and Execute act on the page the button belongs to, each with its own bindings
            // and page object.
            if (page == 0) return run(kLoanBindings, loanPage_, false);
            return run(kRepaymentBindings, repaymentPage_, false);
        case ButtonRole::Execute:
            if (page == 0) return run(kLoanBindings, loanPage_, true);
            return run(kRepaymentBindings, repaymentPage_, true);
    }
}

void MainWindow::showResult(QLabel* label, const QString& text, bool announce) {
    // The font is refitted only when the text changes, since fitting measures the text.
    if (label->text() != text) {
        label->setText(text);
        fitFont(label, fieldFont_);
    }
    const RowLayout* row = rows_.value(label);
    const QString name =
        text.isEmpty() ? qs(row->caption) : qs(row->caption) + u' ' + text + qs(row->unit);
    // A screen reader reads a result anew when its name changes: after an Execute or a Clear
    // it hears the result even where the figure is the same as before.
    if (label->accessibleName() != name) {
        label->setAccessibleName(name);  // tells of the change
    } else if (announce) {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

template <typename Fields, typename Page>
void MainWindow::run(const FieldBindings<Fields>& bindings, const Page& page, bool execute) {
    // Each binding names a control and a member pointer into the fields struct, so the struct is
    // filled and read back through the same list.
    Fields fields;
    for (const auto& b : bindings) {
        const QWidget* widget = field(b.control);
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        // A widget that is not a box is taken to be a result label.
        fields.*b.field =
            (box ? box->text() : static_cast<const QLabel*>(widget)->text()).toStdString();
    }
    // Cleared here, so only a refusal during this call leaves it set.
    alerted_ = false;
    std::optional<Quote> quote;
    if (execute)
        quote = page.execute(fields);
    else
        page.clear(fields);
    // A refused Execute changed nothing; a Clear always empties the page.
    const bool announce = !alerted_ || !execute;
    // Only an announced outcome is kept and refreshes the schedule action.
    if (announce) {
        keepShown(fields, quote);
        updateScheduleAction();
    }
    // Every bound control is written back, boxes and result labels alike.
    for (const auto& b : bindings) {
        QWidget* widget = field(b.control);
        const QString text = QString::fromStdString(fields.*b.field);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            // Only where it changed: setting a line edit's text moves its caret.
            if (box->text() != text) box->setText(text);
        } else {
            showResult(static_cast<QLabel*>(widget), text, announce);
        }
    }
}

}  // namespace polvenka::ui
