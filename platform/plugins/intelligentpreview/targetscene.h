#pragma once

// The detail pane's picture: a target's scene scaled into the pane, keeping
// its proportions, with the target boxed (the box in the scene's pixels).

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class TargetScene : public QWidget
{
    Q_OBJECT
public:
    explicit TargetScene(QWidget *parent = nullptr);

    // A null picture clears the pane.
    void setScene(const QImage &scene, const QRect &target);
    QImage scene() const { return m_scene; }
    QRect target() const { return m_target; }
    // Where the box is drawn, in the pane's coordinates; empty without one.
    Q_INVOKABLE QRect shownTarget() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect pictureRect() const;

    QImage m_scene;
    QRect m_target;
};
