// What every part of the wall shares: screen numbering and wall units on
// walls of any size (a wall of no rows or columns drawn as one), the window
// layouts the decoders take, and the decoders' 32-byte status records.

#include "dm/videowallrecords.h"

#include <QtTest/QtTest>

// Pins the shared wall arithmetic and record formats with fixed numbers, needing neither server
// nor widgets. Screen numbers are turned into unit rectangles and back into rows and columns, the
// accepted window layouts are found by scanning a range, and the status and window records are
// read from bytes and written out again.
class tst_VideoWallRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenGeometry_data();
    void screenGeometry();
    void windowLayouts();
    void decodeStatusBytes();
    void shortStatusReadsAsNothing();
    void recordsTravel();
};

void tst_VideoWallRecords::screenGeometry_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QRect>("units");
    QTest::newRow("first") << 1 << 4 << QRect(0, 0, 1920, 1920);
    // Numbers start at 1 and run along the rows, 1920 units to a screen. Screen 4 of 4 columns has
    // three screens to its left, so x is 3 * 1920 = 5760.
    QTest::newRow("last of row 0") << 4 << 4 << QRect(5760, 0, 1920, 1920);
    QTest::newRow("first of row 1") << 5 << 4 << QRect(0, 1920, 1920, 1920);
    QTest::newRow("k + 1 on 3 columns") << 4 << 3 << QRect(0, 1920, 1920, 1920);
    QTest::newRow("one column") << 3 << 1 << QRect(0, 3840, 1920, 1920);
    // Without the lower limit of one column this case would divide by zero. Counted as one column,
    // screen 2 lies directly under screen 1.
    QTest::newRow("no columns counts as one") << 2 << 0 << QRect(0, 1920, 1920, 1920);
    QTest::newRow("16 x 16, last") << 256 << 16 << QRect(15 * 1920, 15 * 1920, 1920, 1920);
}

void tst_VideoWallRecords::screenGeometry()
{
    QFETCH(int, screen);
    QFETCH(int, columns);
    QFETCH(QRect, units);
    QCOMPARE(videowall::screenUnits(screen, columns), units);
    // Row and column count from 0, so they follow from the expected rectangle: x 5760 / 1920 is
    // column 3.
    QCOMPARE(videowall::screenColumn(screen, columns), units.x() / 1920);
    QCOMPARE(videowall::screenRow(screen, columns), units.y() / 1920);
}

void tst_VideoWallRecords::windowLayouts()
{
    QList<int> taken;
    // The scan runs past both ends of the list, so a count accepted by mistake, such as 0, 3 or
    // 37, fails the comparison as surely as a missing one.
    for (int n = -1; n <= 40; ++n) {
        if (videowall::isWindowLayout(n))
            taken << n;
    }
    QCOMPARE(taken, QList<int>({1, 2, 4, 6, 8, 9, 16, 25, 36}));
    QCOMPARE(videowall::wallSide(0), 1);
    QCOMPARE(videowall::wallSide(-3), 1);
    QCOMPARE(videowall::wallSide(5), 5);
}

void tst_VideoWallRecords::decodeStatusBytes()
{
    // The filler is not zero, so a field read from a wrong offset shows up, and so does filler
    // copied through by toBytes().
    QByteArray bytes(32, '\x7f'); // what is not read may hold anything
    bytes[12] = 1;
    bytes[13] = 8;
    bytes[14] = 4;
    bytes[15] = 25;
    bytes[16] = 8;
    // 70000 frames, 1920 x 1080, little-endian.
    bytes[20] = char(0x70);
    // Lowest byte first: 0x70, 0x11, 0x01, 0x00 make 0x00011170, which is 65536 + 4464 = 70000.
    bytes[21] = char(0x11);
    bytes[22] = char(0x01);
    bytes[23] = 0;
    // Two 16-bit values: 0x80, 0x07 is 0x0780 = 1920, and 0x38, 0x04 is 0x0438 = 1080.
    bytes[28] = char(0x80);
    bytes[29] = char(0x07);
    bytes[30] = char(0x38);
    bytes[31] = char(0x04);
    const VideoWallDecodeStatus s = VideoWallDecodeStatus::fromBytes(bytes);
    QCOMPARE(int(s.state), 1);
    QCOMPARE(int(s.encodeType), 8);
    QCOMPARE(int(s.packageFormat), 4);
    QCOMPARE(int(s.videoFrameRate), 25);
    QCOMPARE(int(s.audioFrameRate), 8);
    QCOMPARE(s.decodedFrames, quint32(70000));
    QCOMPARE(int(s.width), 1920);
    QCOMPARE(int(s.height), 1080);
    // Written back, the read bytes come out the same and the rest zero.
    const QByteArray again = s.toBytes();
    QCOMPARE(again.size(), 32);
    QCOMPARE(again.mid(12, 5), bytes.mid(12, 5));
    QCOMPARE(again.mid(20, 4), bytes.mid(20, 4));
    QCOMPARE(again.mid(28, 4), bytes.mid(28, 4));
    // These twelve bytes were 0x7f on the way in, so zeros here show that the record writes its
    // own fields and does not keep the input.
    QCOMPARE(again.left(12), QByteArray(12, '\0'));
}

void tst_VideoWallRecords::shortStatusReadsAsNothing()
{
    // One byte short of a record. With every byte 1, a partial read would give state 1 and a frame
    // count other than 0.
    QByteArray bytes(31, '\x01');
    const VideoWallDecodeStatus s = VideoWallDecodeStatus::fromBytes(bytes);
    QCOMPARE(int(s.state), 0);
    QCOMPARE(s.decodedFrames, quint32(0));
}

// A window with its strategies keeps every field through the wire.
void tst_VideoWallRecords::recordsTravel()
{
    ST_MSGTvwallWindowAndStrategy in;
    TelvarTvwallWindowInfo w;
    w.set_id(7);
    w.set_p_wall_no(1);
    w.set_p_win_no(3);
    w.set_win_scale_x(0.25);
    w.set_win_scale_w(0.5);
    w.set_win_layout(9);
    w.set_top_level(4);
    in.set_window(w);
    ST_MSGTvwallWindowStrategy s;
    TelvarTvwallStreamStrategy st;
    st.set_p_win_sub_no(2);
    st.set_play_time(15);
    st.set_play_status(2);
    s.set_strategy(st);
    ST_MSGWallWindowStrategyStreamInfo source;
    source.set_channel_uid("ipc-001#1");
    source.set_stream_type(3);
    s.set_sources({source});
    ST_MSGDecoderWindowPair pair;
    pair.set_decoder_id(21);
    pair.set_decoder_win_no(5);
    s.set_decoder_windows({pair});
    in.set_strategies({s});
    ST_MSGTvwallWindowAndStrategy out;
    // out starts empty, so whatever it holds afterwards came from the encoded bytes.
    QVERIFY(out.fromCbor(in.toCbor()));
    QCOMPARE(out.get_window().get_win_scale_x(), 0.25);
    QCOMPARE(out.get_window().get_win_layout(), 9);
    QCOMPARE(out.get_window().get_top_level(), 4);
    QCOMPARE(out.get_strategies().front().get_strategy().get_play_time(), 15);
    QCOMPARE(out.get_strategies().front().get_sources().front().get_stream_type(), 3);
    QCOMPARE(out.get_strategies().front().get_decoder_windows().front().get_decoder_win_no(), 5);
    // Comparing the two encodings also covers the fields not checked one by one above, such as the
    // decoder id and the channel uid.
    QCOMPARE(out.toCbor(), in.toCbor());
}

// QRect and the records need no GUI, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_VideoWallRecords)
#include "tst_videowallrecords.moc"
