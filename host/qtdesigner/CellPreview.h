// What Return would do with the text of a cell, shown beside the cell while the person types:
// "= 60" in green, or the message in red with the token where evaluation stopped underlined in
// the cell's own text.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace QtDesignerHost {

// Draws a red line under a stretch of a line edit's text, over the line edit.
class TUnderline : public QWidget {
  Q_OBJECT
  // Readable by name from anywhere, a second copy of the plugin's code included.
  Q_PROPERTY(int start READ Start)
  Q_PROPERTY(int length READ Length)

 public:
  explicit TUnderline(QLineEdit* line);
  // In characters of the line's text; length 0 removes the line.
  void Set(int start, int length);
  int Start() const { return FStart; }
  int Length() const { return FLength; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* FLine;
  int FStart = 0;
  int FLength = 0;
};

class TCellPreview : public QLabel {
  Q_OBJECT

 public:
  // Shown in `area` (the tree's viewport) just below the cell's editor, above it when there is
  // no room below.
  TCellPreview(QWidget* area, QWidget* cell, QLineEdit* line);
  ~TCellPreview() override;

  void ShowAccepted(const QString& shown);
  // `start` and `length` in characters of the cell's text; length 0 marks nothing.
  void ShowRefused(const QString& message, int start, int length);
  bool Refused() const { return FRefused; }

 private:
  void Place();

  QPointer<QWidget> FCell;
  QPointer<TUnderline> FUnderline;
  bool FRefused = false;
};

}  // namespace QtDesignerHost
