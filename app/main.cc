// Orvandel - app/main.cc
int main() { return 0; }
