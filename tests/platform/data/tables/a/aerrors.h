namespace TelvarError {
TELVAR_ERROR(ThingBusy, -7001, "TK_ThingBusy") // a comment; with a semicolon [and brackets]
}
