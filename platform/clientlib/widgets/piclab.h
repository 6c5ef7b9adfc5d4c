#pragma once

#include <QtCore/QString>
#include <QtWidgets/QFrame>

class QCheckBox;
class QLabel;
class QToolButton;
class PiclabLiveBar;

// A picture with its texts: alarm snapshots and library photos. The kind
// (`setType`) decides what shows:
// - 1: a snapshot card, the picture above the second and third texts;
// - 2: an attribute search's result card, laid out as 1;
// - 3 and 4: a search result card: the picture with a tag in its corner
//   (the similarity, `setTag`), the second and third texts under it and an
//   add action (`signalTopAdd`, unless `setAddVisible(false)`); 3 adds a
//   check box (`signalTopCheck`);
// - 5: a person's face card of fixed size, the picture, the name (first
//   text) under it, a check box and the edit and delete buttons the page
//   allows (`setOperators`);
// - 7: a sample picture: the picture alone, with a delete button while it
//   shows one (`signalDelete`);
// - 6 and 8: a live view's strip card: the picture with an information text
//   in its top left corner (`setLeftTopInfo`, rich text the caller makes)
//   and, while the mouse is over it, an add action (`signalAdd`), a face
//   search action (`signalSearch`, with `setOpenSearch(true)`) and, for 8,
//   a temperature action (`signalTemperature`); the mouse entering asks the
//   strip to hold still (`signalStopRefresh`), leaving to go on
//   (`signalRefresh`);
// - 9: a comparison panel's picture: the picture with the information text
//   and the face search action;
// - 13: a stranger's card, of the face card's size: the picture with an
//   information text in its top left corner (`setLeftTopInfo`), the name
//   (first text) under it, then a check box, an add action (`signalTopAdd`)
//   and, with `setOpenSearch(true)`, a face search action (`signalSearch`);
// - any other kind: the picture alone.
// The picture is a local file or a resource, scaled to fit. Texts are plain
// text, so names from the server are never read as markup. Only the picture
// is made with the card: the texts, bars and overlays a kind shows are made
// when a kind first shows them (a strip makes a card every few dozen
// milliseconds), the live bar when the mouse first enters.
class Piclab : public QFrame
{
    Q_OBJECT
public:
    explicit Piclab(QWidget *parent = nullptr);

    // Also the style-sheet property "picType".
    void setType(int type);
    int type() const { return m_type; }

    // `keep` is accepted for callers that pass it; the picture is always
    // read from the path again.
    void setPicurl(const QString &path, bool keep = false);
    QString picurl() const { return m_path; }
    // No picture and no texts.
    void clearPicurl();
    // Whether the picture loaded.
    bool hasPicture() const { return !m_pixmapNull; }

    void setFirstInfo(const QString &text);
    QString firstInfo() const { return m_first; }
    void setSecondInfo(const QString &text);
    void setThirdInfo(const QString &text);
    QString secondInfo() const;
    QString thirdInfo() const;
    void setSecondToolTip(const QString &text);
    void setTextAlignment(Qt::Alignment alignment);

    bool isCheck() const;
    void setCheck(bool checked);
    // Buttons shown on a face card: bits 2 edit, 4 delete.
    void setOperators(int mask);

    // Result cards (kinds 3 and 4).
    int getType() const { return m_type; }
    QString getPicurl() const { return m_path; }
    QString getPicTime() const { return secondInfo(); }
    QString getPicSimilarity() const { return m_tagText; }
    void setTag(const QString &text);
    void setTagVisible(bool visible);
    bool isTagVisible() const { return m_tagShown; }
    void setAddVisible(bool visible);
    // Kind 7: whether a picture is shown.
    bool isLoadPic() const { return !m_path.isEmpty() && !m_pixmapNull; }

    // Kinds 6, 8 and 9.
    void setLeftTopInfo(const QString &richText);
    QString leftTopInfo() const;
    void setOpenSearch(bool open);
    // The picture pixelated (ImageProcessHelper::tryFullImageMosaic, cells
    // of a 32nd of its height) as long as set.
    void setPixelated(bool pixelated);
    bool isPixelated() const { return m_pixelated; }

public Q_SLOTS:
    // Kind 7: forgets the picture and says so (signalDelete).
    void slotDeletePic();

Q_SIGNALS:
    void signalDelete();
    void signalEdit();
    // A result card's check box changed.
    void signalTopCheck(bool checked);
    // A result card's add action.
    void signalTopAdd();
    // Strip and panel cards (kinds 6, 8, 9).
    void signalAdd();
    void signalStopRefresh();
    void signalRefresh();
    void signalTemperature();
    void signalSearch();
    // A double click on a cell that shows a picture: its path, to show it large.
    void singalEnlargePicture(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updatePicture();
    void applyType();

    void placeOverlays();

    int m_type = 0;
    int m_operators = 0;
    QString m_tagText;
    bool m_tagShown = false;
    bool m_addShown = true;
    // The size bounds came from the face card kind.
    bool m_sizedByType = false;
    QString m_path;
    QString m_first;
    // The texts and states kept while their widgets are not made.
    QString m_secondText;
    QString m_thirdText;
    QString m_secondTip;
    QString m_leftTopText;
    Qt::Alignment m_textAlignment;
    bool m_textAligned = false;
    bool m_checked = false;
    bool m_pixmapNull = true;
    QLabel *m_picture;
    // Each made by its own call the first time it shows.
    QLabel *m_name = nullptr;
    QLabel *m_second = nullptr;
    QLabel *m_third = nullptr;
    QWidget *m_cardBar = nullptr;
    QCheckBox *m_check = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
    // A stranger card's actions, in the bar beside its check box.
    QToolButton *m_cardAdd = nullptr;
    QToolButton *m_cardSearch = nullptr;
    // Over the picture of result and sample cards.
    QLabel *m_tag = nullptr;
    QCheckBox *m_topCheck = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_samplDelete = nullptr;
    void makeName();
    void makeTexts();
    void makeCardBar();
    void makeTag();
    void makeTopCheck();
    void makeAdd();
    void makeSampleDelete();
    void makeLeftTop();
    void makeLiveBar();
    // Puts a text or the card bar in its place in the column under the picture.
    void addToColumn(QWidget *widget);
    // Strip and panel cards.
    bool isLiveCard() const { return m_type == 6 || m_type == 8 || m_type == 9; }
    bool isResult() const { return m_type == 3 || m_type == 4; }
    // The kinds whose top-left information text shows.
    bool showsLeftTop() const { return isLiveCard() || isResult() || m_type == 13; }
    void placeLeftTop();
    void placeLiveBar();
    void showLiveButtons();
    QLabel *m_leftTop = nullptr;
    PiclabLiveBar *m_liveBar = nullptr;
    bool m_openSearch = false;
    bool m_pixelated = false;
};
