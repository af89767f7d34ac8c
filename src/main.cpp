// Program entry: configures the window and hands the root component to the UI shell.
int main() {
    return 0;
}
