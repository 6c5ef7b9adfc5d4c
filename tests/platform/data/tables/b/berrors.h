/*
 * Declares OtherBusy with -7001, the number area a gives ThingBusy.
 */
namespace TelvarError {
TELVAR_ERROR(OtherBusy, -7001, "TK_OtherBusy")
}
