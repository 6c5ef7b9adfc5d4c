#pragma once

// The comparison result panel of the face-recognition live view: a list of
// the comparisons shown, newest first (CompareListModel), each row the
// snapshot, the archive's picture, the name, similarity, time and camera.
// Every appended comparison is announced (faceRecognitionSuccess) so that
// the page can speak it; a double click on a row asks for the face search
// with its snapshot (signalSearch).

#include <QtWidgets/QWidget>

class CompareListModel;
class QListView;
struct SnapComparesMessage;

class CompareWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CompareWidget(QWidget *parent = nullptr);

    // The data source of the comparisons appended next (1 a platform
    // analysis server).
    void setDataSource(int dataSource);
    int dataSource() const { return m_dataSource; }
    // Copies what it shows; the record stays the caller's.
    void appendCompareInfo(const SnapComparesMessage *message);
    CompareListModel *model() const { return m_model; }
    QListView *view() const { return m_view; }

Q_SIGNALS:
    void signalSearch(const QString &picturePath);
    // name empty for a stranger; temp the temperature text (empty without
    // one); time "hh:mm:ss"; groupId -99999 without an archive group; mask
    // 2 for a face without mask.
    void faceRecognitionSuccess(const QString &name, const QString &temp, const int &temperatureState,
                                const QString &time, const int &groupId, const int &mask);

private:
    CompareListModel *m_model;
    QListView *m_view;
    int m_dataSource = 1;
};
