#include "ui/main_window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QToolTip>

#include "ui/about/about_window.h"
#include "ui/borrowing/borrowing_window.h"
#include "ui/main_window/fit_text.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/entry_line_edit.h"
#include "ui/shared/fonts.h"
#include "ui/shared/window_placement.h"

namespace polvenka::ui {

namespace {

using namespace main_window;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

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
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// A menu bar shows no tool tips of its own: those of its items that have one (a greyed item's
// reason) are shown here.
class MenuBarToolTips : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* bar = static_cast<QMenuBar*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = bar->actionAt(help->pos());
        if (action && !action->statusTip().isEmpty())
            QToolTip::showText(help->globalPos(), action->toolTip(), bar,
                               bar->actionGeometry(action));
        else
            QToolTip::hideText();
        return true;
    }
};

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
    QWidget* field = nullptr;
    if (row.kind == FieldKind::Result) {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setIndent(indent);
        label->setAutoFillBackground(true);
        setColours(label, kResultBackground, 0x000000);
        label->setAccessibleName(qs(row.caption));
        field = label;
    } else {
        const EntryKind kind = row.kind == FieldKind::Amount  ? EntryKind::Amount
                               : row.kind == FieldKind::Years ? EntryKind::Years
                                                              : EntryKind::Rate;
        auto* box = new EntryLineEdit(kind, alert, parent);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::StrongFocus);
        field = box;
    }
    field->setObjectName(qs(row.field));
    field->setFont(font);
    field->setToolTip(qs(row.toolTip));
    place(field, fieldRect(row));
    if (auto* box = qobject_cast<QLineEdit*>(field)) keepFontFitted(box, font);
    return field;
}

}  // namespace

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
    setWindowTitle(qs(kCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    QAction* schedule = menuBar()->addAction(qs("返済予定表"));
    schedule->setObjectName(QStringLiteral("Schedule"));
    schedule->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(schedule, &QAction::triggered, this, &MainWindow::openSchedule);
    scheduleAction_ = schedule;
    menuBar()->installEventFilter(new MenuBarToolTips(menuBar()));
    QAction* borrowing = menuBar()->addAction(qs("借入可能額"));
    borrowing->setObjectName(QStringLiteral("Borrowable"));
    connect(borrowing, &QAction::triggered, this, &MainWindow::openBorrowing);
    QAction* info = menuBar()->addAction(qs(kInfoCaption));
    info->setObjectName(QStringLiteral("Info"));
    connect(info, &QAction::triggered, this, &MainWindow::openAbout);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setColours(client, kFormBackground, 0x000000);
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
    connect(tabs_->tabBar(), &QTabBar::currentChanged, this, &MainWindow::updateScheduleAction);
    updateScheduleAction();

    // The keyboard's way to the front page's buttons, which are no tab stops.
    const auto shortcut = [this](const QKeySequence& keys, ButtonRole role) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, role] { onButton(tabs_->currentIndex(), role); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), ButtonRole::Execute);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), ButtonRole::Execute);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), ButtonRole::Clear);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // The client area below the menu bar opens where the design put it.
    placeWindow(this, kClientOrigin - client->pos());
}

void MainWindow::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    if (!visible || !tabs_->buildingDeferred()) return;
    tabs_->deferBuilding(false);
    if (QWidget* money = field("txtMoney")) money->setFocus();
}

void MainWindow::buildPage(int index, QWidget* page) {
    const PageLayout& layout = kPages[index];
    auto* toolTipStop = new NoInheritedToolTip(page);

    for (const RuleLayout& rule : layout.rules) {
        auto* line = new QWidget;
        line->setObjectName(qs(rule.name));
        line->setAutoFillBackground(true);
        line->setBackgroundRole(rule.shadow ? QPalette::Dark : QPalette::Light);
        line->setGeometry(0, toPixels(rule.y), toPixels(kRuleRight), 1);
        tabs_->addOverlay(index, line);
    }

    QHash<QString, QWidget*> panels;
    for (const PanelLayout& p : layout.panels) {
        QWidget* container = p.container ? panels.value(qs(p.container)) : page;
        auto* panel = new QFrame(container);
        panel->setObjectName(qs(p.name));
        panel->setFrameStyle(p.border == Border::Sunken ? QFrame::WinPanel | QFrame::Sunken
                                                        : QFrame::NoFrame);
        panel->setAutoFillBackground(true);
        setColours(panel, p.colour, p.textColour);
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
        QWidget* fieldWidget = makeField(row, alert_, group, fieldFont_, indent);
        const QString name = qs(row.field);
        makeLabel(group, name + QStringLiteral("Caption"), row.caption, captionRect(row),
                  captionFont, toolTipStop)
            ->setBuddy(fieldWidget);
        makeLabel(group, name + QStringLiteral("Unit"), row.unit, unitRect(row), captionFont,
                  toolTipStop);
        if (row.kind != FieldKind::Result) {
            if (previous) setTabOrder(previous, fieldWidget);
            previous = fieldWidget;
        }
        fields_.insert(name, fieldWidget);
        rows_.insert(fieldWidget, &row);
    }

    QWidget* pagePanel = panels.value(qs(layout.panels[0].name));
    for (const ButtonLayout& b : layout.buttons) {
        auto* button = new QPushButton(qs(buttonCaption(b.role)), pagePanel);
        button->setObjectName(qs(b.name));
        button->setFont(captionFont);
        button->setToolTip(qs(buttonToolTip(b.role)));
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
    auto* about = new AboutWindow(opener_, alert_);
    // Every way of closing it ends the dialog; it then deletes itself.
    connect(about, &QDialog::finished, this, [this] { setTakingInput(true); });
    about->show();
    about->activateWindow();
}

void MainWindow::setTakingInput(bool taking) {
    aboutOpen_ = !taking;
    if (!taking) {
        // Disabled, menu included, but drawn as before: the window merely lies inactive under
        // its dialog.
        QPalette look = palette();
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role != QPalette::NoRole)
                look.setBrush(QPalette::Disabled, role, look.brush(QPalette::Inactive, role));
        }
        setPalette(look);
        focusBeforeAbout_ = focusWidget();
        setEnabled(false);
        return;
    }
    setEnabled(true);
    setPalette(QPalette());
    // Disabling took the focus away; it returns where it was.
    if (focusBeforeAbout_ && !focusWidget()) focusBeforeAbout_->setFocus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (aboutOpen_) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::openSchedule() {
    const std::optional<Quote>& quote = tabs_->currentIndex() == 0 ? loanShown_ : repaymentShown_;
    if (!quote || !showSchedule(this, *quote)) alert_();
}

void MainWindow::updateScheduleAction() {
    const bool shown = (tabs_->currentIndex() == 0 ? loanShown_ : repaymentShown_).has_value();
    scheduleAction_->setEnabled(shown);
    const QString why = shown ? qs("表示中の結果の返済予定表を開きます。")
                              : qs("実行して結果を表示すると開けます。");
    scheduleAction_->setToolTip(why);
    scheduleAction_->setStatusTip(why);
}

void MainWindow::openBorrowing() {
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

void MainWindow::enterLoan(const QString& loan, const QString& years) {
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
            // Ends at once: nothing asks, nothing is saved.
            QCoreApplication::exit(0);
            return;
        case ButtonRole::Clear:
            if (page == 0) return run(kLoanBindings, loanPage_, false);
            return run(kRepaymentBindings, repaymentPage_, false);
        case ButtonRole::Execute:
            if (page == 0) return run(kLoanBindings, loanPage_, true);
            return run(kRepaymentBindings, repaymentPage_, true);
    }
}

void MainWindow::showResult(QLabel* label, const QString& text, bool announce) {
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
    Fields fields;
    for (const auto& b : bindings) {
        const QWidget* widget = field(b.control);
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        fields.*b.field =
            (box ? box->text() : static_cast<const QLabel*>(widget)->text()).toStdString();
    }
    alerted_ = false;
    std::optional<Quote> quote;
    if (execute)
        quote = page.execute(fields);
    else
        page.clear(fields);
    // A refused Execute changed nothing; a Clear always empties the page.
    const bool announce = !alerted_ || !execute;
    if (announce) {
        keepShown(fields, quote);
        updateScheduleAction();
    }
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
