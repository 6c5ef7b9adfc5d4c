#pragma once

// The video wall area: the walls, the outlets feeding their screens, the
// outlets' output settings, the windows opened on a wall with what each
// sub-window shows, and the decoders' windows behind them.

#include <QtCore/QString>

namespace simcollection {
inline const QString kTvwall = QStringLiteral("tvwall");                     // SimTvwall (id = wall number)
inline const QString kTvwallScreen = QStringLiteral("tvwall_screen");        // SimTvwallScreen
inline const QString kTvwallWindow = QStringLiteral("tvwall_window");        // SimTvwallWindow
inline const QString kTvwallStrategy = QStringLiteral("tvwall_strategy");    // SimTvwallStrategy
inline const QString kDecoderOutlet = QStringLiteral("decoder_outlet");      // SimDecoderOutlet (id = channel id)
} // namespace simcollection
