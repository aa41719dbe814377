<?php
namespace App\Model;

/** An outer doc comment that the one in the class head replaces. */
#[Entity]
final /** after final */ class /** in the head */ Box /* plain */ extends /** before the parent */ Base
    implements /** before the interface */ Countable // line
    # hash
    /** the class's */
{
    use /** goes on to $size */ Sized;

    /** replaced */ private /** after private */ readonly /** the property's */ int $id;

    protected array /** before the variable */ $size = /** after = */ [1, /** in the value */ 2] /** the property's */;

    private $a /** a's */, /** b's */ $b;

    const /** after const */ LIMIT = /** the constant's */ 10;

    public /** after public */ static /** the method's */ function /** before the name */ count /** after the name */ (): /** in the return type */ int
    {
        return 0;
    }

    public function __construct(private /** the promoted property's */ int $weight = /** in the default */ 1)
    {
    }
}

enum Kind /** before ":" */: /** the enum's */ string
{
    /** the case's */ case /** goes on to Large */ Small = 's' /** and this too */;
    case Large = 'l';
}
