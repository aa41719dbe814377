<?php
// Lists the Doctrine mapping annotations of the classes of the PHP files given as arguments, as
// Doctrine and PHP read them: "owner|annotation class" lines, each followed by "  key=value"
// lines (arrays flattened as key.subkey; nested objects left out).
//   doc-block files through Doctrine's AnnotationReader; "--default-namespace" files through its
//   DocParser with the mapping namespace for unqualified names; "--attributes" files through
//   PHP's reflection of attributes.

require_once 'Doctrine/Common/Annotations/autoload.php';
require_once 'Doctrine/ORM/autoload.php';

use Doctrine\Common\Annotations\AnnotationReader;
use Doctrine\Common\Annotations\DocParser;

function scalar($value): ?string
{
    if (is_bool($value)) {
        return $value ? 'true' : 'false';
    }
    if (is_int($value) || is_float($value) || is_string($value)) {
        return (string)$value;
    }
    return null;
}

function values(string $prefix, array $values): array
{
    $lines = [];
    foreach ($values as $key => $value) {
        if (is_array($value)) {
            $lines = array_merge($lines, values($prefix . $key . '.', $value));
        } elseif (($text = scalar($value)) !== null) {
            $lines[] = '  ' . $prefix . $key . '=' . $text;
        }
    }
    return $lines;
}

function printAnnotation(string $owner, string $class, array $values): void
{
    if (strpos($class, 'Doctrine\\ORM\\Mapping\\') !== 0) {
        return;
    }
    echo "$owner|$class\n";
    foreach (values('', $values) as $line) {
        echo $line, "\n";
    }
}

$mode = 'reader';
foreach (array_slice($argv, 1) as $argument) {
    if ($argument === '--default-namespace' || $argument === '--attributes' || $argument === '--reader') {
        $mode = substr($argument, 2);
        continue;
    }
    $before = get_declared_classes();
    require_once $argument;
    $classes = array_diff(get_declared_classes(), $before);
    foreach ($classes as $className) {
        $class = new ReflectionClass($className);
        $owners = [[$class->getShortName(), $class]];
        foreach ($class->getProperties() as $property) {
            $owners[] = [$class->getShortName() . '::$' . $property->getName(), $property];
        }
        foreach ($owners as [$owner, $reflection]) {
            if ($mode === 'attributes') {
                foreach ($reflection->getAttributes() as $attribute) {
                    printAnnotation($owner, $attribute->getName(), $attribute->getArguments());
                }
                continue;
            }
            if ($mode === 'default-namespace') {
                $parser = new DocParser();
                $parser->addNamespace('Doctrine\\ORM\\Mapping');
                $parser->setIgnoreNotImportedAnnotations(true);
                $annotations = $parser->parse((string)$reflection->getDocComment(), $owner);
            } else {
                $reader = new AnnotationReader();
                $annotations = $reflection instanceof ReflectionClass ? $reader->getClassAnnotations($reflection)
                                                                      : $reader->getPropertyAnnotations($reflection);
            }
            foreach ($annotations as $annotation) {
                printAnnotation($owner, get_class($annotation), get_object_vars($annotation));
            }
        }
    }
}
