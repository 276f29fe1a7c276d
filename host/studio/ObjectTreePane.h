// The object tree with its filter box above it, as the window's left pane shows them.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include "ComponentList.h"

namespace Studio {

class ObjectTreePane : public QWidget {
  Q_OBJECT

 public:
  explicit ObjectTreePane(ComponentList* tree, QWidget* parent = nullptr);
  ~ObjectTreePane() override;

  QLineEdit* FilterBox() const { return FFilter; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* FFilter;
  ComponentList* FTree = nullptr;
};

}  // namespace Studio
