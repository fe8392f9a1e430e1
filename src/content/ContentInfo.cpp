// Keeps the content library non-empty while its folders fill up.
namespace content {
int contentVersion() { return 1; }
}  // namespace content
