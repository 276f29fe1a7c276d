// The text cell of the inspector: a line edit for the text and, beside it, what Enter would do
// with it: "= 53", or the message it would raise with the token where evaluation stopped
// underlined in the text. Enter commits; a refused commit leaves the text and shows the message.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "StudioDocument.h"

class QLabel;

namespace Studio {

// The line edit that underlines a stretch of its text, however the text is scrolled.
class UnderlinedEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
  // In characters of text(); length 0 removes the line.
  void SetUnderline(int start, int length);
  int UnderlineStart() const { return FStart; }
  int UnderlineLength() const { return FLength; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int FStart = 0;
  int FLength = 0;
};

class PreviewLine : public QWidget {
  Q_OBJECT

 public:
  using TPreview = std::function<TCellOutcome(const std::string& text)>;
  using TCommit = std::function<TCellOutcome(const std::string& text)>;
  // Why the cell does not take the text (it is longer than the cell's edit limit); empty when
  // it takes it.
  using TLimit = std::function<std::string(const std::string& text)>;

  // `preview` may be empty for cells that are not numeric.
  PreviewLine(TPreview preview, TCommit commit, TLimit limit, QWidget* parent = nullptr);
  ~PreviewLine() override;

  void SetText(const QString& text);
  QString Text() const;
  bool Changed() const { return FChanged; }
  // Commits the text through the core; true when it was stored (or nothing was changed).
  bool TryCommit();

  // Puts the message strip above the text instead of below it, for a cell on the last rows.
  void SetStripAbove(bool above);
  bool StripAbove() const { return FStripAbove; }

  UnderlinedEdit* Edit() const { return FEdit; }
  QLabel* Preview() const { return FPreview; }
  // The studio's own note under a refusal (did you mean, which component); hidden when none.
  QLabel* Note() const { return FNote; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void TextEdited(const QString& text);
  void Show(const TCellOutcome& outcome);
  void ShowMessage(const QString& message);

  TPreview FPreviewText;
  TCommit FCommitText;
  TLimit FLimit;
  UnderlinedEdit* FEdit;
  QLabel* FPreview;
  QLabel* FNote;
  QString FAccepted;  // the text last within the limit, restored when a keystroke goes past it
  bool FChanged = false;
  bool FStripAbove = false;
};

}  // namespace Studio
