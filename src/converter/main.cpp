// TesmarSub: converts one SFC file into one JWW file.
int main() { return 1; }
