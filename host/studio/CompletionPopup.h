// The list of names under a numeric cell while an identifier is typed: the properties the
// expression can read, each with the number it would read now, narrowed as the person types.
// Up and Down choose, Tab and Enter take the name, Escape closes the list and keeps the cell.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Designer.h"

class QLineEdit;
class QWidget;

namespace Studio {

class CompletionPopup : public QObject {
  Q_OBJECT

 public:
  using TNames = std::vector<Designer::TReadableName>;
  // Asked once, when the list is first needed: the cell's names and their values.
  using TNameSource = std::function<TNames()>;

  // Follows the edit's typing; the list is drawn under `cell`, the widget the edit sits in.
  CompletionPopup(QLineEdit* edit, QWidget* cell, TNameSource names);
  ~CompletionPopup() override;

  bool IsOpen() const;
  QTreeWidget* List() const { return FList; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Opens, narrows or closes the list for the word at the caret.
  void Follow();
  void Close();
  // Puts the chosen name in place of the word at the caret.
  void Take();
  void Place();

  QLineEdit* FEdit;
  QWidget* FCell;
  TNameSource FSource;
  std::optional<TNames> FNames;
  QPointer<QTreeWidget> FList;
  int FWordStart = 0;  // where the word at the caret begins, in characters
  int FWordEnd = 0;    // where it ends, the caret or further
  bool FTaking = false;
};

}  // namespace Studio
