#pragma once

// One cell of the comparison grid (CompareUnitWidget): the snapshot, a
// similarity circle with the capture time, and the matched library face,
// each picture a CompareUnitPicLabel with two text lines under it and a
// "Save As" in its context menu.

#include "clientlib/widgets/basewidget.h"

class CircleWidget;
class QAction;
class QLabel;

class CompareUnitPicLabel : public BaseWidget
{
    Q_OBJECT
public:
    explicit CompareUnitPicLabel(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    // Shows the picture of the file, scaled into the label; a file that
    // cannot be read or decoded leaves the label as it was.
    void setPicture(const QString &path);
    // Plain text, cut with an ellipsis where the card is narrower (the whole
    // text in the tooltip); secondText() returns it whole.
    void setSecondText(const QString &text);
    // Rich text: a plain text is escaped by the caller.
    void setThirdText(const QString &text);
    QString picturePath() const { return m_strPicPath; }
    QString secondText() const;
    QString thirdText() const;

    // Copies the shown picture's file to target, replacing what is there
    // (what the Save As dialog's answer leads to). False, with a tip, when
    // the copy failed; the folder is remembered either way.
    bool savePictureTo(const QString &target);

public Q_SLOTS:
    void slotSavePic();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideSecondText();

    QLabel *m_picBase;
    QLabel *m_secondLabel;
    QLabel *m_thirdLabel;
    QAction *m_saveAction = nullptr;
    QString m_strPicPath;
    QString m_secondText;
};

class CompareUnitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CompareUnitWidget(QWidget *parent = nullptr);

    void setCompareInfo(int similarity, const QString &timeText);
    void setSnapInfo(const QString &picPath, const QString &deviceName, const QString &temperatureText,
                     int temperatureLevel);
    void setLibInfo(const QString &picPath, const QString &personText, const QString &libText,
                    const QString &libPath);
    static QString toColorHtml(const QString &text, const QColor &color);

    CompareUnitPicLabel *snapLabel() const { return m_dst; }
    CompareUnitPicLabel *libLabel() const { return m_src; }
    CircleWidget *circle() const { return m_circle; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_inner;
    CompareUnitPicLabel *m_dst;
    CircleWidget *m_circle;
    CompareUnitPicLabel *m_src;
};
