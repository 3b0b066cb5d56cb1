// SPDX-License-Identifier: MIT
#include "fixeddialog.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace {

// The window as screen readers see it: its controls in reading order, and
// only those.
class ReadingOrderAccessible : public QAccessibleWidget {
public:
    explicit ReadingOrderAccessible(FixedDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::Role role() const override {
        return static_cast<FixedDialog*>(widget())->readAsMessage() ? QAccessible::AlertMessage
                                                                    : QAccessible::Dialog;
    }

    int childCount() const override { return static_cast<int>(controls().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> order = controls();
        if (index < 0 || index >= static_cast<int>(order.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(order[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QWidget*> order = controls();
        const auto found = std::find(order.begin(), order.end(), child->object());
        return found == order.end() ? -1 : static_cast<int>(found - order.begin());
    }

private:
    std::vector<QWidget*> controls() const {
        return static_cast<FixedDialog*>(widget())->readingOrder();
    }
};

// A label of a window read as a message. The labels are the message, which
// screen readers get whole, in reading order, as the window's description;
// each says that it labels its window, so that a reader that also reads a
// message's labels that label nothing (Orca 43) does not say them twice.
class MessageLabelAccessible : public QAccessibleWidget {
public:
    explicit MessageLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface* window =
                    QAccessible::queryAccessibleInterface(widget()->window())) {
                found.append({window, QAccessible::Labelled});
            }
        }
        return found;
    }
};

QAccessibleInterface* readingOrderFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("FixedDialog")) {
        if (auto* dialog = qobject_cast<FixedDialog*>(object)) {
            return new ReadingOrderAccessible(dialog);
        }
    }
    // A plain frame in the dialogs holds other controls: a panel, where Qt
    // 6.4 says "frame", the role of a top-level window, and later versions
    // "panel".
    if (className == QLatin1String("QFrame") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    if (className == QLatin1String("QLabel")) {
        auto* label = qobject_cast<QLabel*>(object);
        const auto* dialog =
            label != nullptr ? qobject_cast<const FixedDialog*>(label->window()) : nullptr;
        if (dialog != nullptr && dialog->readAsMessage() && !label->text().isEmpty()) {
            return new MessageLabelAccessible(label);
        }
    }
    return nullptr;
}

} // namespace

FixedDialog::FixedDialog(QWidget* parent) : QDialog(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&readingOrderFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void FixedDialog::setReadingOrder(std::vector<QWidget*> controls) {
    m_readingOrder.assign(controls.begin(), controls.end());
}

std::vector<QWidget*> FixedDialog::readingOrder() const {
    std::vector<QWidget*> order;
    for (const QPointer<QWidget>& control : m_readingOrder) {
        if (control) {
            order.push_back(control);
        }
    }
    return order;
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
