// The studio's module has no program of its own: the page calls the
// functions of tools/studio, and this main only keeps the runtime alive.
int main() { return 0; }
