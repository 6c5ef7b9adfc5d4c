#pragma once

// The five scene prompts of the terminal settings tab (mask, temperature,
// passage, liveness, stranger warning), each a switch, a picture (jpg or
// png, at most 300 KB and 1020 x 600) and a tone (wav, at most 300 KB). A
// chosen file is checked as it is chosen and again before a save. A load
// fetches the terminal's own files into the picture cache under their bare
// names and shows each as it arrives; the scenes of the record to send name
// the files by the names they take on the platform, a file not fetched by
// the terminal's own name.

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class TelvarFacePanelSceneParam;

class PanelMachineScenes : public QObject
{
    Q_OBJECT
public:
    // The tab's section headings and rows, whose labels the tab relabels.
    struct Layout
    {
        std::function<QWidget *(QWidget *parent, const char *name, const char *key)> heading;
        std::function<QLabel *(QGridLayout *grid, int row, const char *labelName, const char *key, QWidget *field)>
                addRow;
    };
    // The sections go into column, their widgets children of parent; page
    // is the parent of the file choosers.
    PanelMachineScenes(QWidget *page, QWidget *parent, QVBoxLayout *column, const Layout &layout);
    ~PanelMachineScenes() override;

    // Why a chosen file cannot be a scene's picture or tone (a "TK_..."
    // key), or null; format gets 1 for jpg, 2 for png.
    static const char *pictureRefusal(const QString &path, int *format);
    static const char *toneRefusal(const QString &path);

    void retranslate();
    // No scene on and no file; the files of a load before are dropped.
    void clear();
    // The terminal's scenes: their switches, and their files fetched.
    void load(const std::vector<TelvarFacePanelSceneParam> &scenes);
    // The files of a load are still on their way.
    bool loading() const;
    // The local picture and tone of a scene (by type, 0 to 4) a save uploads.
    QString picture(int sceneType) const;
    QString tone(int sceneType) const;
    // The scenes of the record to send, each over the loaded one of its type.
    std::vector<TelvarFacePanelSceneParam> entries(const std::vector<TelvarFacePanelSceneParam> &loaded) const;
    // Why a save may not send the chosen files (each is read again, as it
    // may have changed; two different files may not take one name on the
    // platform), or empty.
    QString refusal() const;
    // The local files a save uploads, once a name.
    QStringList files() const;

Q_SIGNALS:
    // The files of a load arrived (or failed).
    void shown();
    // A file the operator chose was refused, and why.
    void refused(const QString &text);

private:
    struct Scene;
    // The downloads of a load's files, a file each.
    struct Download
    {
        int section;
        bool picture;
        QString local;
        QString remote;
    };

    QWidget *build(QWidget *parent, Scene &scene, const Layout &layout);
    void showPicture(Scene &scene, const QString &path);
    // Sections by their place from the top.
    void choosePicture(int section);
    void chooseTone(int section);
    void removePicture(int section);
    void audition(int section);
    void fileEnded(size_t index, bool ok, int code);

    QWidget *m_page;
    std::unique_ptr<std::array<Scene, 5>> m_scenes;
    std::vector<Download> m_downloads;
    int m_downloadsEnded = 0;
};
