#pragma once
// A status object for a screen reader: each Announce gives it a new
// accessible name, and the name-changed event that raises is what
// assistive technology announces. It has no size, so it shows nothing.
#include <QString>
#include <QWidget>

class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* parent);

  // Announced again when the text is the one announced last.
  void Announce(const QString& text);
};
