#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

class QCheckBox;
class QRect;
class QKeyEvent;
class QTabWidget;
class QWidget;

// Process-wide helpers of the client: the list of top-level windows, the flag
// that lets home cards ask for pages, the hot-key bindings, the
// arrangements of video windows. GUI thread only.
class BaseHelper
{
public:
    // A file shipped beside the program ("image/logo/bg.png" -> "<program
    // folder>/image/logo/bg.png"), whatever the working directory is.
    static QString programFilePath(const QString &relativePath);

    // For the callers that reach the helpers through an object.
    static BaseHelper *getInstance();

    // The folder the picture "Save As" commands of context menus used last
    // (with its trailing "/"); empty until one saved. Kept for the session.
    QString getMouseRightSavePath() const;
    void setMouseRightSavePath(const QString &path);

    // The windows of a window arrangement inside area, keyed 1 to n in
    // reading order (basehelpersplit.cpp): 0 one, 12 two side by side, 1 four,
    // 2 six (one large), 3 six (two rows of three), 4 eight (one large),
    // 5 nine, 6 sixteen, 7 thirty-two (four rows of eight), 8 sixty-four,
    // 10 twenty-five, 11 thirty-six. Any other model gives none.
    void splitForm(int model, const QRect &area, QMap<int, QRect> &rects) const;

    // Top-level windows of the signed-in operator, in creation order.
    static void setMainWidgetList(const QVector<QWidget *> &windows);
    static QVector<QWidget *> getMainWidgetList();

    // Home cards ask for a page only while this is true; the window manager
    // sets it again once a request has been handled.
    static void setMouseEnabled(bool enabled);
    static bool getMouseEnabled();

    // The binding text of a key press ("F3", "Ctrl+R"): modifiers and key as
    // QKeySequence writes them; empty for a bare modifier or an unknown key.
    static QString getHotKeyValue(const QKeyEvent *event);
    // Reloads the bindings from [ShortcutSettings].
    static void getHotKey();
    static QString getOpenPreviewKey();
    static QString getOpenPlaybackKey();
    static QString getOpenRealAlarmKey();
    static QString getOpenSystemConfigKey();
    static QString getOpenUserManageKey();
    static QString getOpenDeviceManageKey();
    static QString getFullScreenKey();
    static QString getSnapShotKey();
    static QString getRecordKey();
    static QString getLockKey();
    static QString getSwitchKey();
    static QString getSoundKey();
    static QString getHelpKey();

    // The stream (1 main, 2 secondary) last chosen for downloads, kept per
    // kind of download (1: clips of the alarm and snapshot pages) for the
    // session; 1 until one is chosen.
    static int getDownloadStreamType(const int &kind);
    static void setDownloadStreamType(const int &kind, const int &stream);
    // Where record downloads go: the configured video folder, else a
    // folder under the user's videos.
    static QString getBackupDir();

    // Whether a page shows its video full screen (Escape then ends it).
    static void setFullScreenFlag(bool fullScreen);
    static bool getFullScreenFlag();

    // The operator's date-time format: clientlib/core/datetimeformat.h;
    // picture files: clientlib/core/imagefile.h.

    // Gives every tab of the tab widget at least this width (px).
    static void adjustTabWidgetViewWidth(QTabWidget *tabs, int width);

    // Sets the check box's text; a box with a maximum width too narrow for it
    // shows it elided with "..." and the whole text as tool tip.
    static void adjustShowCheckboxText(QCheckBox *box, const QString &text);

    // The layouts a restored window hands to its preview pages:
    // clientlib/core/savedpreviews.h.
};
