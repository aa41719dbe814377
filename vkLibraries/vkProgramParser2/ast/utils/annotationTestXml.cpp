/*
 * Holds three annotation documents as raw string literals and hands each out as a string through
 * its own function. Being raw, the literals need no doubled backslashes in the class names, but
 * their text must not contain a closing parenthesis directly followed by a double quote, which
 * would end the literal. Tabs and line breaks are part of the text.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/annotationTestXml.h"

namespace ProgramParser2
{
namespace
{
// Attribute values in single quotes; a double quote as its entity.
const char* const kFlat = R"(<annotations>
	<annotation name='Entity' full-name='Doctrine\ORM\Mapping\Entity'/>
	<annotation name='Table' full-name='Doctrine\ORM\Mapping\Table'>
		<annotation-key-value name='name'><annotation-value value='products'/></annotation-key-value>
		<annotation-key-value name='schema'><annotation-value value='default'/></annotation-key-value>
		<annotation-key-value name='language'><annotation-value value='cz'/></annotation-key-value>
	</annotation>
	<annotation name='TableShort' full-name='Doctrine\ORM\Mapping\TableShort'>
		<annotation-value value='products'/>
	</annotation>
	<annotation name='NextAnn' full-name='Doctrine\ORM\Mapping\NextAnn'>
		<annotation-key-value name='prop1'><annotation-value value='val1'/></annotation-key-value>
		<annotation-key-value name='prop2'><annotation-value value='val2'/></annotation-key-value>
	</annotation>
	<annotation name='LastAnn' full-name='Doctrine\ORM\Mapping\LastAnn'>
		<annotation-key-value name='MeaningOfLife'><annotation-value value='dont know for sure'/></annotation-key-value>
	</annotation>
	<annotation name='InheritanceType' full-name='Doctrine\InheritanceType'>
		<annotation-value value='SINGLE_TABLE'/>
	</annotation>
</annotations>
)";

// Shows three kinds of array item: a key with a value ("collate"), a whole annotation
// (ORM\JoinColumn) and bare values ("persist", "update"). The array is the value of a key in each
// case, so a reader has to descend from key to array to item.
const char* const kArray = R"(<annotations>
	<annotation name='Entity' full-name='Doctrine\ORM\Mapping\Entity'/>
	<annotation name='Table' full-name='Doctrine\ORM\Mapping\Table'>
		<annotation-key-value name='name'><annotation-value value='products'/></annotation-key-value>
		<annotation-key-value name='options' divider='='>
			<annotation-array>
				<annotation-key-value name='collate' encapsuler='&quot;' divider='='>
					<annotation-value value='utf8_swedish_ci' encapsuler='&quot;'/>
				</annotation-key-value>
			</annotation-array>
		</annotation-key-value>
	</annotation>
	<annotation name='JoinTable' full-name='Doctrine\ORM\Mapping\JoinTable'>
		<annotation-key-value name='name'><annotation-value value='bugs_products'/></annotation-key-value>
		<annotation-key-value name='joinColumns'>
			<annotation-array>
				<annotation name='ORM\JoinColumn' full-name='Doctrine\ORM\Mapping\JoinColumn'>
					<annotation-key-value name='name'><annotation-value value='bug_id_1'/></annotation-key-value>
					<annotation-key-value name='referencedColumnName'><annotation-value value='bug_id_2'/></annotation-key-value>
				</annotation>
			</annotation-array>
		</annotation-key-value>
	</annotation>
	<annotation name='ORM\ManyToOne' full-name='Doctrine\ORM\Mapping\ManyToOne'>
		<annotation-key-value name='cascade'>
			<annotation-array>
				<annotation-value value='persist'/>
				<annotation-value value='update'/>
			</annotation-array>
		</annotation-key-value>
	</annotation>
	<annotation name='InheritanceType' full-name='Doctrine\ORM\Mapping\InheritanceType'>
		<annotation-value value='SINGLE_TABLE'/>
	</annotation>
</annotations>
)";

// Cache1 has a bare value without a key, Cache2 two keyed ones. The quotes are not part of the
// value: they stand apart in `encapsuler`, and the sign between key and value in `divider`, so
// usage="NONSTRICT_READ_WRITE" is spread over four attributes.
const char* const kInnerValue = R"(<annotations>
	<annotation name='Cache1' full-name='Doctrine\ORM\Mapping\Cache1'>
		<annotation-value value='NONSTRICT_READ_WRITE'/>
	</annotation>
	<annotation name='Cache2' full-name='Doctrine\ORM\Mapping\Cache2'>
		<annotation-key-value name='usage' divider='='><annotation-value value='NONSTRICT_READ_WRITE' encapsuler='&quot;'/></annotation-key-value>
		<annotation-key-value name='region' divider='='><annotation-value value='region' encapsuler='&quot;'/></annotation-key-value>
	</annotation>
</annotations>
)";

} // namespace

// InheritanceType has the full name Doctrine\InheritanceType here but
// Doctrine\ORM\Mapping\InheritanceType in the array document, so expectations for one do not fit
// the other.
XString GetAnnotationTestXml()
{
    // A function-local static is initialised once even if threads arrive together, and does not
    // depend on the initialisation order of other globals.
    static const XString document(kFlat);
    return document;
}

XString GetAnnotationTestXml_Array()
{
    static const XString document(kArray);
    return document;
}

XString GetAnnotationTestXml_InnerValue()
{
    static const XString document(kInnerValue);
    return document;
}
} // namespace ProgramParser2
