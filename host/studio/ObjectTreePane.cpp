// The object tree's pane. Each keystroke in the filter box narrows the tree at once: the filter
// is a pass over the form's components, cheap enough for every key on a large form.
#include "ObjectTreePane.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace Studio {

ObjectTreePane::ObjectTreePane(ComponentList* tree, QWidget* parent)
    : QWidget(parent), FFilter(new QLineEdit) {
  setObjectName("objectTreePane");
  FFilter->setObjectName("objectFilter");
  FFilter->setPlaceholderText(tr("Filter by name or class"));
  FFilter->setClearButtonEnabled(true);
  FFilter->setToolTip(
      tr("Shows the components whose name or class holds the text; the form "
         "itself always stays at the top."));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(FFilter);
  layout->addWidget(tree, 1);
  connect(FFilter, &QLineEdit::textChanged, tree, &ComponentList::SetFilter);
  // From the filter, the Down key goes on to the tree, as in a search box over a list.
  FFilter->installEventFilter(this);
  setFocusProxy(tree);
  FTree = tree;
}

ObjectTreePane::~ObjectTreePane() = default;

bool ObjectTreePane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FFilter && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    FTree->setFocus(Qt::TabFocusReason);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace Studio
