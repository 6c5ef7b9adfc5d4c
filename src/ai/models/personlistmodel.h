#pragma once

// The persons of one page of the person library page, for both of its views:
// the table's rows under the ten columns (running number with the person id
// as the row's key, name, gender, birthday, certificate number, type,
// library path, validity, remark or guardian account, row buttons) and, per
// person, what a card shows (PersonIdRole, NameRole, the first face's server
// path, the card picture once it has arrived).
//
// A page comes whole from one answer (setPage: a model reset); pictures come
// one by one afterwards (setPicture: dataChanged of the row with
// PictureRole), and so do the type names (setTypeNames: dataChanged of the
// type column). The extra roles are looked up through the row's key, so they
// stay right after the table sorts its rows.
//
// No widgets: it is tested alone under QAbstractItemModelTester.

#include "clientlib/widgets/zntablemodel.h"
#include "dm/airecords.h"

#include <QtCore/QHash>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QDateTime;

class PersonListModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColumnNumber, ColumnName, ColumnGender, ColumnBirthday, ColumnCertificate, ColumnType, ColumnLibrary,
        ColumnValidity, ColumnRemark, ColumnOperation, ColumnCount
    };
    enum Role {
        PersonIdRole = ZNTableModel::ImagePathRole + 16, // int
        NameRole,                                         // QString, as stored
        FacePathRole,     // QString: the server path of the first face picture; empty without a face
        PictureRole,      // QString: the card's picture (a local file or a resource placeholder); empty until it came
        PictureStateRole, // PictureState
    };
    enum PictureState { NoFace, PictureWaiting, PictureArrived };

    // What a page shows besides the persons: their faces and access data by
    // person id, the running number of the first row (from 1 over all
    // pages), the paging figures of the answer.
    struct Page
    {
        std::vector<TelvarArchive> persons;
        std::map<int, std::vector<std::string>> faces;
        std::map<int, TelvarArchiveAccessInfo> access;
        int firstNumber = 1;
        int pageCount = 0;
        int pageNo = 1;
        int pageSize = 10;
        int totalCount = 0;
    };
    // The path of names of a library, as the library column shows it.
    using LibraryPath = std::function<QString(int libraryId)>;

    explicit PersonListModel(QObject *parent = nullptr);
    ~PersonListModel() override;

    // The titles and width shares of the columns, in the current language;
    // guardian: the customer edition's guardian account instead of the remark.
    static QVector<ZNTableColumn> tableColumns(bool guardian);
    // Cell texts: empty for a gender other than 1 or 2 and for a birthday
    // that is no date; "permanent" for the 1970 pair, "expired" outside
    // the range (or for a range that does not parse).
    static QString genderText(int gender);
    static QString birthdayText(const std::string &birthday);
    static QString validityText(const std::string &begin, const std::string &end, const QDateTime &now);

    // Replaces the rows. guardian: the last text column shows the deciphered
    // guardian account instead of the remark.
    void setPage(Page page, bool guardian, const LibraryPath &libraryPath);
    // No rows, paging figures of nothing (page 1 of pageSize).
    void clearPage(int pageSize);
    // Type names by type code; rows show them at once, and rows set later too.
    void setTypeNames(const QHash<int, QString> &names);
    // The card picture of a person: a local file or a resource placeholder
    // (":/..."). Ignored (false) for a person not on the page and for a
    // person whose picture came already: the first one stays.
    bool setPicture(int personId, const QString &picture);

    const std::vector<TelvarArchive> &persons() const { return m_page.persons; }
    // Null when the person is not on the page; valid until the next setPage().
    const TelvarArchive *personById(int id) const;
    // The server paths of a person's face pictures; empty when none.
    std::vector<std::string> facesOf(int id) const;
    TelvarArchiveAccessInfo accessOf(int id) const;
    // Paging figures of the page's answer.
    int pageCount() const { return m_page.pageCount; }
    int pageNo() const { return m_page.pageNo; }
    int pageSize() const { return m_page.pageSize; }
    int totalCount() const { return m_page.totalCount; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ZNTableRow makeRow(const TelvarArchive &person, int number, QHash<int, QString> &paths,
                       const LibraryPath &libraryPath, bool guardian, const QDateTime &now) const;
    QString typeName(int typeCode) const;
    int indexOfPerson(int id) const;

    Page m_page;
    // Person id -> index in m_page.persons.
    QHash<int, int> m_indexOf;
    // Person id -> card picture, for the persons whose picture came.
    QHash<int, QString> m_pictures;
    QHash<int, QString> m_typeNames;
};
