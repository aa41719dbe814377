package a;

class Tabs	{
	int	x	=	1;
	void f()	{
		while (x < 3) x++;
	}
}
