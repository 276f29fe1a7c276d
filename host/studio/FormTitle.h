// The strip above the canvas that stands for the form's title bar: its caption, or its name in
// grey while it has none, and its size, in the highlight colour while the form is selected. A
// click on it selects the form.
#pragma once

#include <QLabel>

#include "StudioDocument.h"

namespace Studio {

class FormTitle : public QLabel {
  Q_OBJECT

 public:
  explicit FormTitle(StudioDocument& document, QWidget* parent = nullptr);
  ~FormTitle() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Show();
  void ShowSelected();

  StudioDocument& FDocument;
  bool FShownSelected = false;
  bool FShownValid = false;
};

}  // namespace Studio
