// Planted: a name that hides another must not compile in any build.
int plantedShadow(int rows)
{
    int total = 0;
    for (int row = 0; row < rows; ++row) {
        int total = row;
        (void)total;
    }
    return total;
}
