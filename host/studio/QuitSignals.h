// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP), turned into a Qt signal in
// the event loop: the studio then closes its window as if the person had, and so asks about
// unsaved changes instead of losing them.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace Studio {

class QuitSignals : public QObject {
  Q_OBJECT

 public:
  // One at a time: it takes the three signals over until it is destroyed, then gives them back.
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

 signals:
  void Received(int signal);

 private:
  void Drain();

  int FPipe[2] = {-1, -1};
  QSocketNotifier* FNotifier = nullptr;
};

}  // namespace Studio
