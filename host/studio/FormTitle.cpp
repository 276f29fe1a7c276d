// The form's title strip.
#include "FormTitle.h"

#include <QApplication>
#include <QMouseEvent>

#include "CoreText.h"
#include "SysUtils.h"

namespace Studio {

FormTitle::FormTitle(StudioDocument& document, QWidget* parent)
    : QLabel(parent), FDocument(document) {
  setObjectName("formTitle");
  setTextFormat(Qt::PlainText);
  setMargin(4);
  setAutoFillBackground(true);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  connect(&FDocument, &StudioDocument::FormChanged, this, &FormTitle::Show);
  connect(&FDocument, &StudioDocument::SelectionChanged, this, &FormTitle::ShowSelected);
  Show();
  ShowSelected();
}

void FormTitle::ShowSelected() {
  // The strip is a title bar: in the highlight colour while the form itself is selected, as an
  // active window's, and a quieter grey while a component is, as an inactive window's.
  const bool selected = FDocument.Core().FormSelected();
  if (selected == FShownSelected && FShownValid) return;
  FShownSelected = selected;
  FShownValid = true;
  const QPalette base = QApplication::palette(this);
  QPalette look = base;
  look.setColor(QPalette::Window,
                selected ? base.color(QPalette::Highlight) : QColor(104, 108, 118));
  look.setColor(QPalette::WindowText,
                selected ? base.color(QPalette::HighlightedText) : QColor(Qt::white));
  setPalette(look);
}

FormTitle::~FormTitle() = default;

void FormTitle::Show() {
  const Designer::TDesigner& core = FDocument.Core();
  const Designer::TBounds area = core.FormClientArea();
  // A caption of any length fits the strip by its start; the tooltip holds the whole of it.
  const std::string& caption = core.FormCaption();
  const QString shown = caption.empty() ? tr("%1 (no caption)").arg(FromStd(FDocument.Form().Name))
                                        : FromStd(SysUtils::ShortenToken(caption));
  setText(tr("%1    %2 × %3").arg(shown).arg(area.Width).arg(area.Height));
  setToolTip(FromStd(caption));
}

void FormTitle::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FDocument.Select({&FDocument.Form().Self});
  QLabel::mousePressEvent(event);
}

}  // namespace Studio
