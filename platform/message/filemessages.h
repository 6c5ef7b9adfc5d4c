#pragma once

// The file service. A transfer runs on a connection of its own: the client
// opens it with TelvarFileOpenRequestMessage (attached to a signed-in session
// by its token), then the bytes move as Data frames; an empty Data frame ends
// the stream. An upload is confirmed by TelvarFileFinishResponseMessage.

#include "message/telvarmessage.h"

class TelvarFileOpenRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFileOpenRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, session_token)
    // 0 download (server to client), 1 upload.
    TELVAR_FIELD(int, direction, 0)
    TELVAR_FIELD(std::string, remote_name)
    // Bytes the upload will send.
    TELVAR_FIELD(qint64, file_size, 0)
};

class TelvarFileOpenResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFileOpenResponseMessage, TelvarResponseMessage)
    // Bytes the download will receive.
    TELVAR_FIELD(qint64, file_size, 0)
};

class TelvarFileFinishRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFileFinishRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(qint64, file_size, 0)
};

class TelvarFileFinishResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFileFinishResponseMessage, TelvarResponseMessage)
};

// A name in the file store for a file this session is about to upload: an
// upload goes only to a name the server handed out. folder is the kind of
// file ("maps"), suffix its extension without the dot ("png"). A folder whose
// files keep their own names (the face-panel terminals' "face-panel", whose
// records name files by their names) takes file_name instead: a plain name of
// letters, digits, '.', '_' and '-', handed back under the folder's upload
// directory ("face-panel/Tmp/<file_name>").
class TelvarFileUploadNameRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFileUploadNameRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, folder)
    TELVAR_FIELD(std::string, suffix)
    TELVAR_FIELD(std::string, file_name)
};

class TelvarFileUploadNameResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFileUploadNameResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, remote_name)
};
