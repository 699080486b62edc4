/*
 * Builds the main window from the layout tables: a fixed-size client area under a menu bar,
 * holding a tab control whose pages are filled by buildPage with rules, nested panels, labelled
 * fields and buttons. Every field widget is kept by its control name in fields_, and run works
 * only through that map. It copies the bound texts into the page's field struct, calls the page
 * operation, and writes back what changed. onButton sends each button to run or ends the program,
 * and the About item keeps this window disabled until the dialog finishes.
 */
#include "ui/form1.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include "ui/entry_line_edit.h"
#include "ui/fonts.h"
#include "ui/form2.h"
#include "ui/tab_control.h"

namespace polvenka::ui {

namespace {

using namespace form1;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

void setColours(QWidget* widget, QRgb background, QRgb text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(text));
    widget->setPalette(palette);
}

// Tool tips are shown only over the element that has one: a panel's tip is not shown over the
// inner panels and labels that cover it.
class NoInheritedToolTip : public QObject {
  public:
    using QObject::QObject;
    // Returning true consumes only the ToolTip event at the filtered widget, so it never travels
    // on to a covering parent that has a tip of its own; every other event passes through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QLabel* makeLabel(QWidget* parent, const QString& name, const char* text, const TwipRect& rect,
                  QObject* toolTipStop) {
    auto* label = new QLabel(qs(text), parent);
    label->setObjectName(name);
    label->setFont(uiFont(FontSize::Caption));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->installEventFilter(toolTipStop);
    place(label, rect);
    return label;
}

// Result rows become sunken, right-aligned plain-text labels with the result background; every
// other row becomes an EntryLineEdit, so all typing goes through NumericEntry.
QWidget* makeField(const RowLayout& row, QWidget* parent) {
    QWidget* field = nullptr;
    if (row.kind == FieldKind::Result) {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAutoFillBackground(true);
        setColours(label, kResultBackground, 0x000000);
        field = label;
    } else {
        // Any kind that is neither Result, Amount nor Years is treated as a rate.
        const EntryKind kind = row.kind == FieldKind::Amount  ? EntryKind::Amount
                               : row.kind == FieldKind::Years ? EntryKind::Years
                                                              : EntryKind::Rate;
        auto* box = new EntryLineEdit(kind, parent);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::StrongFocus);
        field = box;
    }
    // The object name is the row's control name, the same key under which buildPage stores the
    // widget in fields_ and field() finds it.
    field->setObjectName(qs(row.field));
    field->setFont(uiFont(FontSize::Field));
    field->setToolTip(qs(row.toolTip));
    place(field, fieldRect(row));
    return field;
}

}  // namespace

Form1::Form1(Alert alert, UrlOpener opener, QWidget* parent)
    : QMainWindow(parent),
      alert_(alert),
      opener_(std::move(opener)),
      loanPage_(alert),
      repaymentPage_(alert),
      tabs_(new TabControl(kTabHeight, 3, this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    QAction* info = menuBar()->addAction(qs(kInfoCaption));
    info->setObjectName(QStringLiteral("Info"));
    connect(info, &QAction::triggered, this, &Form1::openAbout);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setColours(client, kFormBackground, 0x000000);
    // The client keeps the design's size in pixels; with the fixed size constraint below, the
    // window cannot be resized.
    client->setFixedSize(kClientArea.toPixels().size());
    setCentralWidget(client);

    tabs_->setParent(client);
    tabs_->setObjectName(QStringLiteral("SSTab2"));
    tabs_->setFont(uiFont(FontSize::Caption));
    tabs_->setAutoFillBackground(true);
    setColours(tabs_, kFormBackground, 0x000000);
    tabs_->setGeometry(kTabControl.toPixels());
    // The page behind is built when first shown.
    for (int i = 0; i < static_cast<int>(kPages.size()); ++i)
        tabs_->addPage(qs(kPages[i].caption), [this, i](QWidget* page) { buildPage(i, page); });
    tabs_->setCurrentIndex(0);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The client area below the menu bar opens where the design put it; setGeometry places
    // the window without its frame.
    adjustSize();
    setGeometry(QRect(kClientOrigin - QPoint(0, menuBar()->sizeHint().height()), size()));
    field("txtMoney")->setFocus();
}

void Form1::buildPage(int index, QWidget* page) {
    const PageLayout& layout = kPages[index];
    // One filter per page, owned by the page and shared by all its labels and untipped panels.
    auto* toolTipStop = new NoInheritedToolTip(page);

    for (const RuleLayout& rule : layout.rules) {
        auto* line = new QWidget;
        line->setObjectName(qs(rule.name));
        line->setAutoFillBackground(true);
        line->setBackgroundRole(rule.shadow ? QPalette::Dark : QPalette::Light);
        // Rules are one-pixel strips from x 0 to kRuleRight, handed to the tab control as overlays
        // rather than made children of the page; shadow rules take the Dark role, the others
        // Light.
        line->setGeometry(0, toPixels(rule.y), toPixels(kRuleRight), 1);
        tabs_->addOverlay(index, line);
    }

    QHash<QString, QWidget*> panels;
    for (const PanelLayout& p : layout.panels) {
        // Containers are looked up by name among panels already made, so a container must come
        // before the panels inside it; an unknown name yields nullptr and an unparented frame.
        QWidget* container = p.container ? panels.value(qs(p.container)) : page;
        auto* panel = new QFrame(container);
        panel->setObjectName(qs(p.name));
        panel->setFrameStyle(p.border == Border::Sunken ? QFrame::WinPanel | QFrame::Sunken
                                                        : QFrame::NoFrame);
        panel->setAutoFillBackground(true);
        setColours(panel, p.colour, p.textColour);
        // A panel without a tip of its own filters ToolTip events, so it neither shows nor passes
        // on a tip.
        if (p.toolTip) {
            panel->setToolTip(qs(p.toolTip));
        } else {
            panel->installEventFilter(toolTipStop);
        }
        place(panel, p.rect);
        panels.insert(panel->objectName(), panel);
    }

    QWidget* previous = nullptr;
    for (const RowLayout& row : layout.rows) {
        QWidget* group = panels.value(qs(row.group));
        QWidget* fieldWidget = makeField(row, group);
        const QString name = qs(row.field);
        makeLabel(group, name + QStringLiteral("Caption"), row.caption, captionRect(row),
                  toolTipStop)
            ->setBuddy(fieldWidget);
        makeLabel(group, name + QStringLiteral("Unit"), row.unit, unitRect(row), toolTipStop);
        // Only entry boxes join the tab chain, in row order; result labels are left out.
        if (row.kind != FieldKind::Result) {
            if (previous) setTabOrder(previous, fieldWidget);
            previous = fieldWidget;
        }
        // Field names must be unique across pages: a later insert under the same name replaces the
        // earlier widget.
        fields_.insert(name, fieldWidget);
    }

    // Buttons are placed on the page's first panel, so every page needs at least one panel.
    QWidget* pagePanel = panels.value(qs(layout.panels[0].name));
    for (const ButtonLayout& b : layout.buttons) {
        auto* button = new QPushButton(qs(buttonCaption(b.role)), pagePanel);
        button->setObjectName(qs(b.name));
        button->setFont(uiFont(FontSize::Caption));
        button->setToolTip(qs(buttonToolTip(b.role)));
        // Click focus keeps buttons out of the Tab chain built above.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
        if (b.role == ButtonRole::Execute) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor::fromRgb(kExecuteFace));
            button->setPalette(palette);
        }
        place(button, b.rect);
        connect(button, &QPushButton::clicked, this,
                [this, index, role = b.role] { onButton(index, role); });
    }
}

void Form1::openAbout() {
    setEnabled(false);  // menu included
    // Made without a parent, as a window of its own.
    auto* about = new Form2(opener_, alert_);
    // Every way of closing it ends the dialog; it then deletes itself.
    connect(about, &QDialog::finished, this, [this] { setEnabled(true); });
    about->show();
    about->activateWindow();
}

void Form1::onButton(int page, ButtonRole role) {
    switch (role) {
        case ButtonRole::Exit:
            // Ends at once: nothing asks, nothing is saved.
            QCoreApplication::exit(0);
            return;
        case ButtonRole::Clear:
            // Page 0 is the loan page; any other index is taken as the repayment page.
            if (page == 0) return run(kLoanBindings, loanPage_, &LoanPage::clear);
            return run(kRepaymentBindings, repaymentPage_, &RepaymentPage::clear);
        case ButtonRole::Execute:
            if (page == 0) return run(kLoanBindings, loanPage_, &LoanPage::execute);
            return run(kRepaymentBindings, repaymentPage_, &RepaymentPage::execute);
    }
}

namespace {

// A field that is not a line edit is taken to be a QLabel, which holds because makeField makes
// only these two.
QString textOf(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
    return static_cast<const QLabel*>(widget)->text();
}

void setTextOf(QWidget* widget, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->setText(text);
    static_cast<QLabel*>(widget)->setText(text);
}

}  // namespace

template <typename Fields, typename Page>
void Form1::run(const FieldBindings<Fields>& bindings, const Page& page,
                void (Page::*operation)(Fields&) const) {
    Fields fields;
    // Each binding names a control and a member pointer into Fields; texts cross to the page as
    // std::string through toStdString, that is as UTF-8.
    for (const auto& b : bindings) fields.*b.field = textOf(field(b.control)).toStdString();
    (page.*operation)(fields);
    // Write back only what changed: setting a line edit's text moves its caret.
    for (const auto& b : bindings) {
        QWidget* widget = field(b.control);
        const QString text = QString::fromStdString(fields.*b.field);
        // A field whose text already matches is not set, so its caret stays where it was.
        if (textOf(widget) != text) setTextOf(widget, text);
    }
}

}  // namespace polvenka::ui
