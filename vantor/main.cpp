// Entry point of the vantor command-line tool.
int main(int, char**)
{
    return 0;
}
