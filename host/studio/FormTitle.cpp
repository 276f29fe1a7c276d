// The form's title strip.
#include "FormTitle.h"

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
  QPalette look = palette();
  look.setColor(QPalette::Window, QColor(58, 86, 132));
  look.setColor(QPalette::WindowText, Qt::white);
  setPalette(look);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  connect(&FDocument, &StudioDocument::FormChanged, this, &FormTitle::Show);
  Show();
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
