// Process entry (placeholder until the root scene lands).
int main() { return 0; }
