/*
 * Opens the library dialog for adding and editing, sends the deletion of a library, and after an
 * addition widens the comparison strategies that used every library. The dialog is handed the
 * tree's current libraries each time before it is shown. The widening is a chain of requests, each
 * started from the answer to the one before: read the strategies, read the libraries, then write
 * back the changed strategies.
 */
#include "plate/lib/licenseplatelib.h"
#include "plate/lib/licenseplatelib_p.h"

// The plate library page's libraries: adding, editing and deleting them, and the
// comparison parameters they carry.

// ---- libraries --------------------------------------------------------------

void LicensePlateLib::slotAddLib(int LibId, int parentID, QString code)
{
    // m_libDialog starts out null and the next line uses it directly, so this call is relied on to
    // leave it set. It must stay first.
    libraryDialogOf(m_libDialog)->setLibraries(ui->libTreeWidget->libraries());
    m_libDialog->showDialog(LibId, parentID, code);
}

void LicensePlateLib::on_pushButtonEditLib_clicked()
{
    const NODE node = ui->libTreeWidget->getCurrentNode();
    // Without a selected library the node's id is not positive, and there is nothing to edit.
    if (node.id <= 0)
        return;
    ui->libTreeWidget->slotEditLib();
}

// acceptsEdit judges the id and the group before the group is used. The dialog gets its libraries
// and the group's data before it is shown.
void LicensePlateLib::slotEditLib(int LibId, int parentID, QString code, TelvarArchiveGroup *group)
{
    if (!acceptsEdit(LibId, group))
        return;
    libraryDialogOf(m_libDialog)->setLibraries(ui->libTreeWidget->libraries());
    m_libDialog->setData(group);
    m_libDialog->showDialog(LibId, parentID, code);
}

// Deletes one library, sent as a list with a single id. The name is captured by value because the
// answer may come after the caller's string is gone; it goes to libraryDeleted together with the
// log kind.
void LicensePlateLib::sendLibraryDelete(int libId, const QString &name)
{
    TelvarDelArchiveGroupRequestMessage request;
    request.setListID({libId});
    ClientRequest::send<TelvarDelArchiveGroupResponseMessage>(
            request, this,
            [this, name](TelvarDelArchiveGroupResponseMessage &) {
                libraryDeleted(LogKind::DeletePlateLibrary, name, PlateLibRules::kLogModule);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 1);
            });
}

// Must run while the tree still holds the nodes from before the addition. If the new library were
// already counted, before would be one too high and the lists that named all the old libraries
// would no longer match.
void LicensePlateLib::libraryAdded()
{
    // The node list before the addition decides which strategies used every
    // plate library.
    const int before = ui->libTreeWidget->nodes().size();
    TelvarGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.user_id = ClientSession::getCurUserId();
    request.strategy_type = 3;
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            request, this, [this, before](TelvarGetFaceCompareParamResponseMessage &answer) {
                // With before at 0, every empty channel list would match the size test below and
                // be taken for one that names all libraries.
                if (answer.get_params().empty() || before == 0)
                    return;
                // Per recognition type, each channel whose list names every
                // library there was: the first strategy holding it gets the
                // channel's list rewritten, the others keep theirs. One set
                // request per strategy carries all its channels, so no
                // channel's change overwrites another's.
                auto params = std::make_shared<std::vector<TelvarArchiveCompareParam>>(std::move(answer.params));
                // Maps recognition type to channel to the index of the strategy in params.
                auto work = std::make_shared<std::map<int, std::map<std::string, size_t>>>();
                for (size_t i = 0; i < params->size(); ++i) {
                    const TelvarArchiveCompareParam &p = (*params)[i];
                    const int type = p.get_recognition_type();
                    if (type != 1 && type != 2)
                        continue;
                    for (const auto &entry : p.get_group_map())
                        if (int(entry.second.size()) == before)
                            (*work)[type].emplace(entry.first, i);
                }
                // Nothing to rewrite: no further request goes out and compareParamsRefreshed is
                // not emitted.
                if (work->empty())
                    return;
                // The libraries are asked for again because the new one's id is not in the node
                // list counted above.
                const TelvarGetArchiveGroupRequestMessage libraries(telvar::kUnsetInt, telvar::kUnsetInt, 2);
                ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
                        libraries, this, [this, params, work](TelvarGetArchiveGroupResponseMessage &groups) {
                            std::vector<int> ids;
                            for (const TelvarArchiveGroup &g : groups.get_groups())
                                if (g.get_archive_group_type() == 2)
                                    ids.push_back(g.get_id());
                            // One rewritten copy per strategy, its channels gathered.
                            std::map<int, TelvarArchiveCompareParam> rewritten;
                            // Keeps the strategies in the order they were first met, each id once;
                            // the map alone would give them sorted by id.
                            std::vector<int> order;
                            for (const auto &type : *work)
                                for (const auto &channel : type.second) {
                                    const TelvarArchiveCompareParam &p = (*params)[channel.second];
                                    auto found = rewritten.find(p.get_id());
                                    // A strategy holding channels A and B is copied when A is met
                                    // and found again for B, so both lists land in one copy and go
                                    // out in one request.
                                    if (found == rewritten.end()) {
                                        found = rewritten.emplace(p.get_id(), p).first;
                                        order.push_back(p.get_id());
                                    }
                                    found->second.group_map[channel.first] = ids;
                                }
                            for (int id : order) {
                                TelvarSetFaceCompareParamRequestMessage set;
                                set.setCmd("set_face_compare_param");
                                set.setFaceCompareParam(rewritten.at(id));
                                ClientRequest::send<TelvarSetFaceCompareParamResponseMessage>(
                                        set, this, [](TelvarSetFaceCompareParamResponseMessage &) {});
                            }
                            // Emitted once the set requests are handed over, without waiting for
                            // their answers. It counts strategies, not channels: two channels of
                            // one strategy give 1.
                            Q_EMIT compareParamsRefreshed(int(order.size()));
                        });
            });
}
