// The game library starts with the saved progress; this keeps the target non-empty meanwhile.
namespace kelvo::game {
int LibraryVersion() { return 1; }
}  // namespace kelvo::game
