#pragma once

// The big picture of one plate snapshot: its scene with a red box around
// the plate, and beside it the plate picture, camera, time, plate, plate
// library and validity, with a button that adds the plate to a library.
// Without the information panel (hideInfoWidget) it shows one picture
// stretched (showPicture).
//
// The plate's box is asked of the analysis server by the scene's server
// path, read from the local cache path after its "pic/" (ClientRequest, the
// dialog does not wait).

#include "clientlib/widgets/zndialog.h"
#include "common/platevalidity.h"

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class TelvarArchive;
class TelvarSnapRetrieval;
class TelvarGetDetailImageInfoResponseMessage;

// Opens the plate record editor for a plate to add: given the viewer as
// parent and the editor it opened before (null the first time), fills it
// with the plate, shows it and returns it; an editor it makes runs added
// (in the parent's context) whenever it has added a plate. The plate pages
// give it (the editor is theirs); without one the add button stays hidden.
using PlateEditorOpener = std::function<ZNDialog *(QWidget *parent, ZNDialog *editor, const TelvarArchive &plate,
                                                   const std::function<void()> &added)>;

class CarBigImageWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit CarBigImageWidget(QWidget *parent = nullptr);
    ~CarBigImageWidget() override;

    static void setPlateEditorOpener(PlateEditorOpener opener);

    // record: its card and scene URLs already local files; handle: the
    // analysis server's connection to ask the plate's box of, -1 for none.
    void setCarInfo(const TelvarSnapRetrieval &record, int handle);
    // A plain picture, stretched to 1080 x 750, no box.
    void showPicture(const QString &path);
    void hideInfoWidget();

    QRect targetBox() const { return m_targetBox; }
    QString picturePath() const { return m_picturePath; }
    // The box as drawn on a label of labelSize showing picture stretched.
    static QRect scaledBox(const QRect &box, const QSize &picture, const QSize &labelSize);
    // The box of a position entry "x-y-w-h" grown by the frame; false when
    // it does not split into four parts.
    static bool boxOfEntry(const QString &entry, QRect *box);
    // The scene's server path: what follows the first "pic/" of the local
    // path up to the next one; empty when there is none.
    static QString serverPathOf(const QString &localPath);
    // The server path the last box request named (empty: none named).
    QString requestedRawUrl() const { return m_requestedRawUrl; }

Q_SIGNALS:
    // The box request was answered (or failed, the tip shown).
    void positionAnswered(bool ok);

public Q_SLOTS:
    void slot_AddToLib(bool flag);
    ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime);
    void slot_addToLibSuccess();

protected:
    void initForm() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doAfterWidgetShow() override {}

private:
    void buildForm();
    void placeBox(const TelvarGetDetailImageInfoResponseMessage &response);

    struct Form;
    std::unique_ptr<Form> ui;
    std::unique_ptr<TelvarSnapRetrieval> m_record;
    ZNDialog *m_addDialog = nullptr;
    QRect m_targetBox;
    QString m_picturePath;
    QImage m_picture; // of m_picturePath, read when it is set
    QString m_requestedRawUrl;
    quint64 m_ticket = 0;
};
