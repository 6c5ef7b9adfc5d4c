// The wall page's details of the selected sub-window alone, under
// QAbstractItemModelTester: sources the client does not know get no row but
// still count, the stream of the first source, no sub-window no rows; and
// the page's rounding of the canvas to whole screens.

#include "videowall/models/videowalldetailsmodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {
// Fills a sub-window record by hand, hands it to a details model whose name lookups are stubs, and
// reads the cells back as text. The second test calls the rounding function directly from a table
// of rows, with no model involved. Neither test needs a server or widgets.
VideoWallSubWindowData sub(const std::vector<std::pair<const char *, int>> &sources)
{
    VideoWallSubWindowData d;
    d.wallNo = 1;
    d.winNo = 3;
    d.subNo = 2;
    d.playTime = 15;
    for (const auto &[uid, stream] : sources) {
        ST_MSGWallWindowStrategyStreamInfo s;
        s.set_channel_uid(uid);
        s.set_stream_type(stream);
        d.streams.push_back(s);
    }
    return d;
}
} // namespace

class tst_VideoWallDetailsModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rows();
    void rounding_data();
    void rounding();
};

void tst_VideoWallDetailsModel::rows()
{
    // The empty name for gone#1 is what marks that source as unknown. The stream stub tells code 2
    // from the rest: the row of c#1 must read "Sub 1" from a#1, as its own code 3 would give
    // "Other".
    VideoWallDetailsModel model(
            [](const QString &uid) { return uid == QLatin1String("gone#1") ? QString() : QStringLiteral("Cam ") + uid; },
            [](int stream) { return stream == 2 ? QStringLiteral("Sub 1") : QStringLiteral("Other"); });
    // Attached before the first setSubWindow, so that the changes this call makes to the model are
    // checked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSubWindow(sub({{"a#1", 2}, {"gone#1", 1}, {"c#1", 3}}));
    QCOMPARE(model.rowCount(), 2);
    auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
    QCOMPARE(text(0, VideoWallDetailsModel::IdColumn), QStringLiteral("1"));
    QCOMPARE(text(1, VideoWallDetailsModel::IdColumn), QStringLiteral("3")); // the unknown one still counts
    QCOMPARE(text(1, VideoWallDetailsModel::ChannelColumn), QStringLiteral("Cam c#1"));
    QCOMPARE(text(0, VideoWallDetailsModel::WindowColumn), QStringLiteral("3-2"));
    QCOMPARE(text(0, VideoWallDetailsModel::IntervalColumn), QStringLiteral("15"));
    // Every row shows the first source's stream.
    QCOMPARE(text(1, VideoWallDetailsModel::StreamColumn), QStringLiteral("Sub 1"));
    // Row 1 holds the third source, so the role must skip the dropped one too.
    QCOMPARE(model.index(1, 0).data(VideoWallDetailsModel::DataIdRole).toString(), QStringLiteral("c#1"));
    VideoWallSubWindowData none = sub({{"a#1", 1}});
    // The one source here has a name, so only the unset subNo can empty the model.
    none.subNo = telvar::kUnsetInt;
    model.setSubWindow(none);
    QCOMPARE(model.rowCount(), 0);
}

void tst_VideoWallDetailsModel::rounding_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rounded");
    QTest::newRow("501 on 4") << 501 << 4 << 500;
    QTest::newRow("502 on 4") << 502 << 4 << 504;
    QTest::newRow("500 on 4") << 500 << 4 << 500;
    // 303 is expected although 300 is nearer. The rows fit a threshold of count / 2 in integer
    // division: for 3 it is 1, which remainder 1 reaches; for 4 it is 2, so 501 goes down and 502
    // up.
    QTest::newRow("301 on 3 rounds up") << 301 << 3 << 303;
    QTest::newRow("302 on 3") << 302 << 3 << 303;
    QTest::newRow("one column keeps the length") << 301 << 1 << 301;
    // A count of 0 must not reach a division.
    QTest::newRow("no columns counts as one") << 301 << 0 << 301;
    QTest::newRow("a multiple of 3 stays") << 300 << 3 << 300;
}

void tst_VideoWallDetailsModel::rounding()
{
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(int, rounded);
    QCOMPARE(videowall::roundToMultiple(length, count), rounded);
}

QTEST_GUILESS_MAIN(tst_VideoWallDetailsModel)
#include "tst_videowalldetailsmodel.moc"
