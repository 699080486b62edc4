#include "ui/schedule/events_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "ui/schedule/event_list_model.h"
#include "ui/schedule/table_view.h"
#include "ui/shared/entry_line_edit.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Edits a list's cells: figures in an entry box of the column's kind, the 種類 in a combo box.
// Tab in an editor keeps the edit and leaves the list, as Tab does outside one.
class EventDelegate : public QStyledItemDelegate {
  public:
    EventDelegate(TableView* view, Alert alert)
        : QStyledItemDelegate(view), view_(view), alert_(std::move(alert)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const auto* model = static_cast<const EventListModel*>(index.model());
        const QString title =
            model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        const QString explanation =
            model->headerData(index.column(), Qt::Horizontal, Qt::AccessibleDescriptionRole)
                .toString();
        QWidget* editor = nullptr;
        if (model->field(index.column()) == EventListModel::Field::Kind) {
            auto* box = new QComboBox(parent);
            box->addItems(EventListModel::kindChoices());
            // Each choice is kept at once: the arrows step through them.
            connect(box, &QComboBox::activated, this,
                    [this, box] { emit const_cast<EventDelegate*>(this)->commitData(box); });
            editor = box;
        } else if (const std::optional<EntryKind> kind = model->entryKind(index.column())) {
            auto* line = new EntryLineEdit(*kind, alert_, parent);
            line->setFrame(false);
            editor = line;
        } else {
            return nullptr;
        }
        editor->setObjectName(QStringLiteral("editor"));
        editor->setAccessibleName(title);
        editor->setAccessibleDescription(explanation);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(index.data(Qt::EditRole).toInt());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentIndex(), Qt::EditRole);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text(), Qt::EditRole);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                !(key->modifiers() & (Qt::AltModifier))) {
                const bool forward =
                    key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                view_->leave(forward);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    TableView* view_;
    Alert alert_;
};

}  // namespace

EventsPanel::EventsPanel(Alert alert, QWidget* parent)
    : QWidget(parent),
      alert_(std::move(alert)),
      method_(new QComboBox),
      paymentRounding_(new QComboBox),
      prepaymentModel_(new EventListModel(EventListModel::List::Prepayments, this)),
      rateModel_(new EventListModel(EventListModel::List::RateChanges, this)),
      prepayments_(makeList(prepaymentModel_, "prepayments", "繰上げ返済の一覧",
                            "繰上げ返済はありません。「追加」で行を加えます。")),
      rateChanges_(makeList(rateModel_, "rateChanges", "金利の変更の一覧",
                            "金利の変更はありません。「追加」で行を加えます。")),
      paymentRules_(new QCheckBox(qs("5年ルール・125%ルール"))),
      unpaidInterest_(new QComboBox) {
    method_->setObjectName(QStringLiteral("method"));
    method_->addItems({qs("元利均等返済"), qs("元金均等返済")});
    auto* methodCaption = new QLabel(qs("返済方法"));
    methodCaption->setBuddy(method_);
    // The level payment as the page shows it, or rounded down as most lenders print it.
    paymentRounding_->setObjectName(QStringLiteral("paymentRounding"));
    paymentRounding_->addItems({qs("四捨五入"), qs("切り捨て")});
    paymentRounding_->setToolTip(
        qs("元利均等返済の返済額の1円未満: 四捨五入（ページの返済額）か、切り捨て（多くの"
           "金融機関の返済予定表と同じ。最終回で残りを精算します）。見直し後の返済額は"
           "いつも切り捨てです。"));
    auto* roundingCaption = new QLabel(qs("返済額の端数"));
    roundingCaption->setBuddy(paymentRounding_);
    paymentRules_->setObjectName(QStringLiteral("paymentRules"));
    paymentRules_->setChecked(true);
    paymentRules_->setToolTip(
        qs("返済額は5年ごとに見直し、見直し前の1.25倍までとします。"
           "外すと、金利が変わるたびに返済額を計算し直します。"));
    unpaidInterest_->setObjectName(QStringLiteral("unpaidInterest"));
    unpaidInterest_->addItems({qs("最終回に支払う"), qs("以後の返済で先に支払う")});
    auto* unpaidCaption = new QLabel(qs("未払利息"));
    unpaidCaption->setBuddy(unpaidInterest_);

    auto button = [this](const char* name, const char* caption, const char* accessibleName,
                         auto slot) {
        auto* b = new QPushButton(qs(caption));
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(qs(accessibleName));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // A list with its 追加 and 削除 buttons beside it.
    auto listBox = [&](const char* title, TableView* list, EventListModel* model,
                       const char* addName, const char* removeName) {
        auto* box = new QGroupBox(qs(title));
        auto* grid = new QGridLayout(box);
        grid->addWidget(list, 0, 0, 3, 1);
        grid->addWidget(button(addName, "追加", (std::string(title) + "の行を追加").c_str(),
                               [this, list, model] { add(list, model); }),
                        0, 1);
        grid->addWidget(button(removeName, "削除", (std::string(title) + "の行を削除").c_str(),
                               [this, list, model] { removeCurrent(list, model); }),
                        1, 1);
        grid->setRowStretch(2, 1);
        return box;
    };

    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(methodCaption);
    methodRow->addWidget(method_);
    methodRow->addSpacing(16);
    methodRow->addWidget(roundingCaption);
    methodRow->addWidget(paymentRounding_);
    methodRow->addSpacing(16);
    methodRow->addWidget(paymentRules_);
    methodRow->addSpacing(16);
    methodRow->addWidget(unpaidCaption);
    methodRow->addWidget(unpaidInterest_);
    methodRow->addStretch();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(methodRow, 0, 0, 1, 2);
    layout->addWidget(
        listBox("繰上げ返済", prepayments_, prepaymentModel_, "addPrepayment", "removePrepayment"),
        1, 0);
    layout->addWidget(
        listBox("金利", rateChanges_, rateModel_, "addRateChange", "removeRateChange"), 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    connect(method_, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(paymentRounding_, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(unpaidInterest_, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(paymentRules_, &QCheckBox::toggled, this, [this] { emit changed(); });
    for (EventListModel* model : {prepaymentModel_, rateModel_}) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    // The dates following the start month change no event.
                    if (from.column() == 1 && to.column() == 1) return;
                    emit changed();
                });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { emit changed(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { emit changed(); });
    }
}

TableView* EventsPanel::makeList(EventListModel* model, const char* name,
                                 const char* accessibleName, const char* hint) {
    auto* list = new TableView;
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(qs(accessibleName));
    list->setAccessibleDescription(qs("矢印キーでセルを移り、F2キーまたはEnterキーで編集します。"));
    list->setModel(model);
    list->setItemDelegate(new EventDelegate(list, alert_));
    list->setEmptyHint(qs(hint));
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    list->horizontalHeader()->setStretchLastSection(true);
    // Each column as wide as its title and what it holds, again after every change.
    const auto fit = [list] { list->resizeColumnsToContents(); };
    connect(model, &QAbstractItemModel::dataChanged, list, fit);
    connect(model, &QAbstractItemModel::rowsInserted, list, fit);
    connect(model, &QAbstractItemModel::rowsRemoved, list, fit);
    // Three rows in sight: the schedule below keeps its room.
    list->setFixedHeight(list->horizontalHeader()->sizeHint().height() +
                         3 * list->verticalHeader()->defaultSectionSize() + 4);
    return list;
}

void EventsPanel::setStart(schedule::YearMonth start) {
    prepaymentModel_->setStart(start);
    rateModel_->setStart(start);
}

void EventsPanel::add(TableView* list, EventListModel* model) {
    model->appendRow();
    list->setCurrentIndex(model->index(model->rowCount() - 1, 0));
}

void EventsPanel::removeCurrent(TableView* list, EventListModel* model) {
    const QModelIndex current = list->currentIndex();
    if (!current.isValid()) {
        if (alert_) alert_();
        return;
    }
    model->removeRows(current.row(), 1);
}

void EventsPanel::addPrepayment() { add(prepayments_, prepaymentModel_); }

void EventsPanel::addRateChange() { add(rateChanges_, rateModel_); }

void EventsPanel::setRows(const schedule::EventRows& rows) {
    {
        const QSignalBlocker quiet(this);
        method_->setCurrentIndex(rows.method == schedule::Method::EqualPrincipal ? 1 : 0);
        paymentRounding_->setCurrentIndex(
            rows.paymentRounding == schedule::PaymentRounding::Down ? 1 : 0);
        paymentRules_->setChecked(rows.paymentRules ==
                                  schedule::PaymentRules::FiveYearsAnd125Percent);
        unpaidInterest_->setCurrentIndex(
            rows.unpaidInterest == schedule::UnpaidInterest::FirstFromLaterInstalments ? 1 : 0);
        prepaymentModel_->setRows(rows.prepayments, {});
        rateModel_->setRows({}, rows.rateChanges);
    }
    emit changed();
}

schedule::EventRows EventsPanel::rows() const {
    schedule::EventRows out;
    out.method =
        method_->currentIndex() == 1 ? schedule::Method::EqualPrincipal : schedule::Method::Level;
    out.paymentRounding = paymentRounding_->currentIndex() == 1
                              ? schedule::PaymentRounding::Down
                              : schedule::PaymentRounding::Nearest;
    out.paymentRules = paymentRules_->isChecked() ? schedule::PaymentRules::FiveYearsAnd125Percent
                                                  : schedule::PaymentRules::None;
    out.unpaidInterest = unpaidInterest_->currentIndex() == 1
                             ? schedule::UnpaidInterest::FirstFromLaterInstalments
                             : schedule::UnpaidInterest::WithLastInstalment;
    out.prepayments = prepaymentModel_->prepayments();
    out.rateChanges = rateModel_->rateChanges();
    return out;
}

}  // namespace polvenka::ui
