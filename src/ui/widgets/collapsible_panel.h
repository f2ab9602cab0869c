#pragma once

#include <QWidget>

class QToolButton;

namespace swz {

// A folding panel: a header button that folds and unfolds it and a body that holds the panel's
// controls at fixed positions. The window places header and body; the panel only shows or hides
// the body and says so.
class CollapsiblePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollapsiblePanel)

public:
    CollapsiblePanel(QWidget *parent, const QString &name);

    void setCaption(const QString &caption);
    QString caption() const;
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget *body() const { return m_body; }
    QToolButton *header() const { return m_header; }

    static constexpr int kHeaderHeight = 24;

signals:
    void expandedChanged();

private:
    QToolButton *m_header;
    QWidget *m_body;
    bool m_expanded = true;
};

} // namespace swz
